#pragma once
// The shared helpers live with the platform layer, below everything else.
#include "platform/Common.h"
