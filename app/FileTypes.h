#pragma once
// The add dialog's file types live with the model, for quorrel-convert too.
#include "model/FileTypes.h"
