#pragma once
// The module's player: a demuxing thread, a video thread that decodes, filters,
// converts and shows pictures at their time, an audio thread that decodes and
// resamples into a buffer the sound device drains, and a clock set by that sound
// (or running alone when there is none).

#include "engine/PlayerApi.h"

#include <memory>

namespace qm::media {

std::unique_ptr<IPlayer> CreatePlayer();

} // namespace qm::media
