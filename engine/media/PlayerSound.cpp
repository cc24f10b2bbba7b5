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

struct SdlFunctions {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_AudioInit) AudioInit = nullptr;
    decltype(&SDL_AudioQuit) AudioQuit = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;

    bool dummyDriver = false; // the default driver failed once: stay on "dummy"
    std::mutex lock;          // one device open or close at a time per instance
};

namespace {

std::mutex g_registryLock;
std::map<void*, std::unique_ptr<SdlFunctions>>& Registry()
{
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
    if (!Resolve(handle, "SDL_InitSubSystem", &fn->InitSubSystem, error)
        || !Resolve(handle, "SDL_QuitSubSystem", &fn->QuitSubSystem, error)
        || !Resolve(handle, "SDL_WasInit", &fn->WasInit, error)
        || !Resolve(handle, "SDL_AudioInit", &fn->AudioInit, error)
        || !Resolve(handle, "SDL_AudioQuit", &fn->AudioQuit, error)
        || !Resolve(handle, "SDL_GetCurrentAudioDriver", &fn->GetCurrentAudioDriver, error)
        || !Resolve(handle, "SDL_OpenAudioDevice", &fn->OpenAudioDevice, error)
        || !Resolve(handle, "SDL_PauseAudioDevice", &fn->PauseAudioDevice, error)
        || !Resolve(handle, "SDL_CloseAudioDevice", &fn->CloseAudioDevice, error)
        || !Resolve(handle, "SDL_GetError", &fn->GetError, error))
        return nullptr;
    return reg.emplace(handle, std::move(fn)).first->second.get();
}

} // namespace

bool SoundOutput::CheckLibrary(void* handle, std::string* error) { return FunctionsFor(handle, error) != nullptr; }

SoundOutput::~SoundOutput() { Close(); }

void SoundOutput::Callback(void* user, std::uint8_t* stream, int len)
{
    auto* self = static_cast<SoundOutput*>(user);
    std::memset(stream, 0, static_cast<std::size_t>(len));
    if (self->fill_)
        self->fill_(stream, len);
}

bool SoundOutput::Open(void* handle, int rate, int channels, Fill fill, std::string* error)
{
    Close();
    SdlFunctions* fn = FunctionsFor(handle, error);
    if (!fn)
        return false;
    std::lock_guard guard(fn->lock);
    fn_ = fn;
    fill_ = std::move(fill);

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    // About 20 ms per callback, a power of two as SDL prefers.
    int samples = 512;
    while (samples < rate / 50 && samples < 8192)
        samples *= 2;
    want.samples = static_cast<Uint16>(samples);
    want.callback = &SoundOutput::Callback;
    want.userdata = this;

    auto tryOpen = [&](SDL_AudioSpec* have) -> SDL_AudioDeviceID {
        return fn->OpenAudioDevice(nullptr, 0, &want, have, 0);
    };

    SDL_AudioSpec have{};
    SDL_AudioDeviceID dev = 0;
    if (!fn->dummyDriver) {
        if (fn->WasInit(SDL_INIT_AUDIO) || fn->InitSubSystem(SDL_INIT_AUDIO) == 0)
            dev = tryOpen(&have);
        if (!dev) {
            // No usable sound device on this machine: the dummy driver keeps
            // the sound clock running at the device's pace.
            if (fn->WasInit(SDL_INIT_AUDIO))
                fn->QuitSubSystem(SDL_INIT_AUDIO);
            fn->dummyDriver = true;
        }
    }
    if (!dev && fn->dummyDriver) {
        if (fn->GetCurrentAudioDriver() == nullptr || std::strcmp(fn->GetCurrentAudioDriver(), "dummy") != 0) {
            if (fn->AudioInit("dummy") != 0) {
                if (error)
                    *error = mt::FormatText(mt::kNoSoundOutput, fn->GetError());
                fill_ = nullptr;
                return false;
            }
        }
        dev = tryOpen(&have);
    }
    if (!dev) {
        if (error)
            *error = mt::FormatText(mt::kNoSoundOutput, fn->GetError());
        fill_ = nullptr;
        return false;
    }
    device_ = dev;
    rate_ = have.freq;
    channels_ = have.channels;
    latencyUs_ = have.freq > 0 ? static_cast<std::int64_t>(have.samples) * 1000000 / have.freq : 0;
    const char* driver = fn->GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    fn->PauseAudioDevice(dev, 0);
    return true;
}

void SoundOutput::Close()
{
    if (!device_ || !fn_)
        return;
    std::lock_guard guard(fn_->lock);
    fn_->CloseAudioDevice(device_); // waits for a running callback
    device_ = 0;
    fill_ = nullptr;
}

} // namespace qm::media
