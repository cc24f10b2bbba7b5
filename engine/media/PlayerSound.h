#pragma once
// Sound output of one player through the SDL library the program loaded for it.
// Every SDL function is resolved from that library's handle, so two players with
// two copies of the library use two independent SDL instances.

#include <cstdint>
#include <functional>
#include <string>

namespace qm::media {

struct SdlFunctions;

class SoundOutput {
public:
    // Fills `bytes` bytes of interleaved signed 16-bit samples; runs on SDL's thread.
    using Fill = std::function<void(std::uint8_t* out, int bytes)>;

    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Resolves the functions from a dlopen handle.
    static bool CheckLibrary(void* handle, std::string* error);

    // Opens a device of the library for `rate` Hz and `channels` channels
    // (1 or 2). The default driver is tried first, then SDL's "dummy" driver.
    // On success the device runs (calling `fill`) until Close.
    bool Open(void* handle, int rate, int channels, Fill fill, std::string* error);
    void Close();
    bool IsOpen() const { return m_device != 0; }

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    // Duration of the sound the device holds beyond what the last callback wrote.
    std::int64_t LatencyUs() const { return m_latencyUs; }
    const std::string& Driver() const { return m_driver; }

private:
    static void Callback(void* user, std::uint8_t* stream, int len);

    SdlFunctions* m_fn = nullptr;
    std::uint32_t m_device = 0;
    int m_rate = 0;
    int m_channels = 0;
    std::int64_t m_latencyUs = 0;
    std::string m_driver;
    Fill m_fill;
};

} // namespace qm::media
