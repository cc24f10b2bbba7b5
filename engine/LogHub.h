#pragma once
// Internal: the bridge between the module's log sink (engine threads) and the
// loggers (user-interface thread).

#include "engine/MediaApi.h"

namespace qm::engine {
// Hands the module the sink that queues messages for the loggers.
void AttachLogSink(const MediaApi* api);
} // namespace qm::engine
