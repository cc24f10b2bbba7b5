#pragma once
// The boundary between the programs and the media module (LibAV/libquorrel-media.so).
// Both sides are built by the same compiler from this tree, so plain C++ interfaces
// cross it; neither FFmpeg nor Qt types appear here. The module exports one
// function, qm_media_api(), which LoadAVLib resolves with dlsym.
//
// Each interface is declared in its own header next to this one:
//   engine/DecoderApi.h  IDecoder  (probing a file)
//   engine/EncoderApi.h  IEncoder  (conversion tasks)
//   engine/PlayerApi.h   IPlayer   (playback)
//   filters/NativeFilterApi.h NativeFilterDescriptor (the program's own picture filters)

#include <atomic>
#include <cstdint>

namespace qm {

class IDecoder;
class IEncoder;
class IPlayer;
struct NativeFilterDescriptor;
using LiveValue = std::atomic<int>;

// Receives every engine log message at or above the information level, from any
// thread, in the order the engine produced them. level: 0 quiet .. 7 debug.
using LogSink = void (*)(void* user, std::uint64_t threadId, int level, const char* message);

constexpr int kMediaApiVersion = 4;

struct MediaApi {
    int version; // kMediaApiVersion of the module
    IDecoder* (*createDecoder)();
    IEncoder* (*createEncoder)();
    IPlayer* (*createPlayer)();
    void (*setLogSink)(LogSink sink, void* user);
    // Adds a native filter to the module's registry; a second registration of
    // the same name keeps one entry.
    void (*registerNativeFilter)(const NativeFilterDescriptor* descriptor);
    // Marks a live value that a filter's parameter text may name by address; any
    // other address is refused at filter creation. Unregistering refuses it to
    // chains made afterwards; chains already made keep reading it, so its owner
    // ends them first (filters/LivePictureValues.h).
    void (*registerLiveValue)(const LiveValue* address);
    void (*unregisterLiveValue)(const LiveValue* address);
};

} // namespace qm

extern "C" const qm::MediaApi* qm_media_api();

// Implemented by the module's parts (engine/media/), assembled by qm_media_api().
qm::IDecoder* qm_impl_create_decoder();
qm::IEncoder* qm_impl_create_encoder();
qm::IPlayer* qm_impl_create_player();
