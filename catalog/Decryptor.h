#pragma once
// Moved beside the rest of the widget-free model.
#include "model/Decryptor.h"
