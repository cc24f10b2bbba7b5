#pragma once
// What a stream of a file carries, as the module reports it to probing and to
// the player alike. Plain C++ (see MediaApi.h).

namespace qm {

enum class StreamKind { Other, Video, Audio, Subtitle };

} // namespace qm
