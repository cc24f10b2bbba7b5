/*
 * Plays one player's sound through SDL functions looked up at run time in a library handle.
 * Opening finds or builds the function table of that handle, opens a device with the default
 * driver or else the dummy one, and unpauses it; SDL's thread then calls Callback, which pulls
 * samples from the stored fill function. Outputs on the same handle share one table, whose lock
 * makes their opens and closes take turns and guards the remembered driver choice. Closing waits
 * for the callback before the fill function is dropped.
 */
#include "engine/MediaTexts.h"
#include "engine/media/PlayerSound.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace mt = qm::mediatext;

namespace qm::media {

// decltype only takes the types from the SDL header, so these members create no link-time
// dependency on SDL.
struct SdlFunctions {
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_WasInit) wasInit = nullptr;
    decltype(&SDL_AudioInit) audioInit = nullptr;
    decltype(&SDL_AudioQuit) audioQuit = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) getCurrentAudioDriver = nullptr;
    decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
    decltype(&SDL_GetError) getError = nullptr;

    bool dummyDriver = false; // the default driver failed once: stay on "dummy"
    std::mutex lock;          // one device open or close at a time per instance
};

namespace {

std::mutex g_registryLock;
std::map<void*, std::unique_ptr<SdlFunctions>>& Registry()
{
    // Tables are not erased and outputs keep plain pointers to them, so a library must stay loaded
    // while an output uses it.
    static std::map<void*, std::unique_ptr<SdlFunctions>> registry;
    return registry;
}

template <typename T>
bool Resolve(void* handle, const char* name, T* out, std::string* error)
{
    *out = reinterpret_cast<T>(dlsym(handle, name));
    if (!*out && error)
        *error = mt::FormatText(mt::kSdlLacks, name);
    return *out != nullptr;
}

SdlFunctions* FunctionsFor(void* handle, std::string* error)
{
    if (!handle) {
        if (error)
            *error = mt::kNoSdlLoaded;
        return nullptr;
    }
    std::lock_guard guard(g_registryLock);
    auto& reg = Registry();
    auto it = reg.find(handle);
    if (it != reg.end())
        return it->second.get();
    auto fn = std::make_unique<SdlFunctions>();
    // The chain stops at the first missing function, so error names that one. The unfinished table
    // is dropped, not registered, and a later call looks again.
    if (!Resolve(handle, "SDL_InitSubSystem", &fn->initSubSystem, error)
        || !Resolve(handle, "SDL_QuitSubSystem", &fn->quitSubSystem, error)
        || !Resolve(handle, "SDL_WasInit", &fn->wasInit, error)
        || !Resolve(handle, "SDL_AudioInit", &fn->audioInit, error)
        || !Resolve(handle, "SDL_AudioQuit", &fn->audioQuit, error)
        || !Resolve(handle, "SDL_GetCurrentAudioDriver", &fn->getCurrentAudioDriver, error)
        || !Resolve(handle, "SDL_OpenAudioDevice", &fn->openAudioDevice, error)
        || !Resolve(handle, "SDL_PauseAudioDevice", &fn->pauseAudioDevice, error)
        || !Resolve(handle, "SDL_CloseAudioDevice", &fn->closeAudioDevice, error)
        || !Resolve(handle, "SDL_GetError", &fn->getError, error))
        return nullptr;
    return reg.emplace(handle, std::move(fn)).first->second.get();
}

} // namespace

bool SoundOutput::CheckLibrary(void* handle, std::string* error) { return FunctionsFor(handle, error) != nullptr; }

SoundOutput::~SoundOutput() { Close(); }

void SoundOutput::Callback(void* user, std::uint8_t* stream, int len)
{
    auto* self = static_cast<SoundOutput*>(user);
    // Zero is silence in signed 16-bit samples, so a fill function may write less than len.
    std::memset(stream, 0, static_cast<std::size_t>(len));
    if (self->m_fill)
        self->m_fill(stream, len);
}

bool SoundOutput::Open(void* handle, int rate, int channels, Fill fill, std::string* error)
{
    // Must come before the lock below: Close takes the same table's lock when the library is
    // unchanged, and one thread cannot lock a std::mutex twice.
    Close();
    SdlFunctions* fn = FunctionsFor(handle, error);
    if (!fn)
        return false;
    std::lock_guard guard(fn->lock);
    m_fn = fn;
    m_fill = std::move(fill);

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    // About 20 ms per callback, a power of two as SDL prefers.
    int samples = 512;
    // At 48000 Hz the target is 960 samples, so 512 doubles once to 1024; at 8000 Hz the target is
    // 160 and 512 stays.
    while (samples < rate / 50 && samples < 8192)
        samples *= 2;
    want.samples = static_cast<Uint16>(samples);
    want.callback = &SoundOutput::Callback;
    want.userdata = this;

    auto tryOpen = [&](SDL_AudioSpec* have) -> SDL_AudioDeviceID {
        // With no changes allowed, SDL converts for the device, so the fill function keeps the
        // requested format, rate and channels.
        return fn->openAudioDevice(nullptr, 0, &want, have, 0);
    };

    SDL_AudioSpec have{};
    SDL_AudioDeviceID dev = 0;
    if (!fn->dummyDriver) {
        if (fn->wasInit(SDL_INIT_AUDIO) || fn->initSubSystem(SDL_INIT_AUDIO) == 0)
            dev = tryOpen(&have);
        if (!dev) {
            // No usable sound device on this machine: the dummy driver keeps
            // the sound clock running at the device's pace.
            if (fn->wasInit(SDL_INIT_AUDIO))
                fn->quitSubSystem(SDL_INIT_AUDIO);
            fn->dummyDriver = true;
        }
    }
    if (!dev && fn->dummyDriver) {
        // SDL_AudioInit shuts down a driver that is already running, so it is skipped when an
        // earlier output brought up the dummy one.
        if (fn->getCurrentAudioDriver() == nullptr || std::strcmp(fn->getCurrentAudioDriver(), "dummy") != 0) {
            if (fn->audioInit("dummy") != 0) {
                if (error)
                    *error = mt::FormatText(mt::kNoSoundOutput, fn->getError());
                m_fill = nullptr;
                return false;
            }
        }
        dev = tryOpen(&have);
    }
    if (!dev) {
        if (error)
            *error = mt::FormatText(mt::kNoSoundOutput, fn->getError());
        m_fill = nullptr;
        return false;
    }
    m_device = dev;
    m_rate = have.freq;
    m_channels = have.channels;
    // 1024 samples at 48000 Hz give 21333 microseconds.
    m_latencyUs = have.freq > 0 ? static_cast<std::int64_t>(have.samples) * 1000000 / have.freq : 0;
    const char* driver = fn->getCurrentAudioDriver();
    m_driver = driver ? driver : "";
    // SDL opens devices paused, so starting last lets the fields above be set before the first
    // callback.
    fn->pauseAudioDevice(dev, 0);
    return true;
}

void SoundOutput::Close()
{
    if (!m_device || !m_fn)
        return;
    std::lock_guard guard(m_fn->lock);
    m_fn->closeAudioDevice(m_device); // waits for a running callback
    m_device = 0;
    m_fill = nullptr;
}

} // namespace qm::media
