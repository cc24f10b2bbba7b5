#pragma once
// A picture filter of the program's own that the engine's filter chains can name
// like a library filter. The program owns the descriptor (static data that lives
// as long as the process); the engine keeps a pointer to it once registered
// through MediaApi::registerNativeFilter. No FFmpeg or Qt type crosses here:
// pixel formats are the library's AVPixelFormat codes as plain ints.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qm {

// Receives one log line of a filter instance. level is the library's log level
// (16 error, 24 warning, 32 information, 48 debug); text ends with "\n".
using NativeFilterLog = void (*)(void* user, int level, const char* text);

// A value the program changes while filters run: written on one thread, read by
// the slices on others. Filter texts name one by its address.
using LiveValue = std::atomic<int>;

// Tells whether an address is registered as a live value (MediaApi::registerLiveValue).
using LiveValueCheck = bool (*)(const LiveValue* address);

struct NativeFilterDescriptor {
    const char* name;        // as chain texts name it: "nativeeq"
    const char* description;
    const int* pixelFormats; // accepted AVPixelFormat codes, most preferred first
    int pixelFormatCount;

    // Makes an instance from the parameter text (what follows "name="; nullptr or
    // "" when none). Log lines go to log(logUser, ...), during creation and from
    // every slice. Returns the instance, or nullptr with a readable message
    // written into error (always terminated, at most errorSize bytes).
    void* (*create)(const char* args, NativeFilterLog log, void* logUser, LiveValueCheck isLiveValue,
                    char* error, std::size_t errorSize);

    // Tells the instance the picture it will see (before the first slice and
    // whenever it changes). Returns false when the format is not accepted.
    bool (*configure)(void* instance, int pixelFormat, int width, int height);

    // Adjusts rows y0 .. y1-1 (luma rows) of the picture in place. planes and
    // linesizes are those of the whole picture. Bands start on a multiple of the
    // vertical chroma subsampling; disjoint bands of one picture may run at the
    // same time on different threads.
    void (*slice)(void* instance, std::uint8_t* const planes[4], const int linesizes[4], int width,
                  int height, int pixelFormat, int y0, int y1);

    void (*destroy)(void* instance);

    // The planes the filter changes (bit p for plane p; 0 for any). When the
    // picture is shared, the engine copies only these and shares the others.
    unsigned planesWritten;

    // Optional (nullptr when absent): the slice step for a picture the engine
    // must not change. Reads rows y0 .. y1-1 of the planes in planesWritten from
    // src and writes them, adjusted, to dst, in one pass; the other planes are
    // the engine's business. Same threading rules as slice.
    void (*sliceFrom)(void* instance, const std::uint8_t* const src[4], const int srcLinesizes[4],
                      std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int height, int pixelFormat,
                      int y0, int y1);
};

} // namespace qm
