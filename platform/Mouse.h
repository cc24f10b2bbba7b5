#pragma once
// The state of the primary mouse button at the moment of the call.

#include <optional>

// True while the primary button (the left one, or the right one when the
// buttons are swapped) is held down.
bool IsPrimaryMouseButtonDown();

// Tests fix the answer; std::nullopt restores the real state.
void SetPrimaryMouseButtonForTesting(std::optional<bool> down);
