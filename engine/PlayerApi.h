#pragma once
// Playback across the module boundary (see MediaApi.h). The module side decodes,
// keeps time and plays the sound; the program side (MediaPlayer) paints the pictures
// and turns the listener's calls into notifications on the user-interface thread.

#include "engine/PlaybackState.h"
#include "engine/StreamKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

struct PlayerOpenOptions {
    std::string videoFilters; // filter chain text; empty: none
    bool mute = false;        // no sound at all: pictures keep time by the clock alone
};

struct PlayerOpenInfo {
    std::int64_t duration = 0; // microseconds; 0 when unknown
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<StreamKind> streams; // in the file's stream numbering
    int videoStream = -1;            // the streams being played, -1 none
    int audioStream = -1;
    int subtitleStream = -1;
};

// One picture as shown: 32-bit pixels, bytes B, G, R, 0xFF (Qt's RGB32 on
// little-endian machines). Immutable once published.
struct PlayerPicture {
    int width = 0;
    int height = 0;
    int stride = 0;            // bytes per row
    int sarNum = 0, sarDen = 1; // sample aspect, 0/1 when unknown
    std::int64_t position = 0; // microseconds from the start of the file
    std::vector<std::uint8_t> pixels;
};

// Called on the player's own threads (and on the caller's thread for Pause,
// Resume and Step). Implementations must return quickly and never block on the
// user-interface thread. `session` is the value Open returned.
class IPlayerListener {
public:
    virtual ~IPlayerListener() = default;
    virtual void PlayerState(int session, PlaybackState state) = 0;
    virtual void PlayerPosition(int session, std::int64_t position) = 0;
    virtual void PlayerPicture(int session, std::int64_t position) = 0;
};

class IPlayer {
public:
    virtual ~IPlayer() = default; // stops and waits for the player's threads

    // Called before the first Open; the listener must outlive the player.
    virtual void SetListener(IPlayerListener* listener) = 0;
    // The SDL library this player plays its sound through (a dlopen handle).
    // Without one, or when no sound device opens, pictures keep time by the clock alone.
    virtual bool SetSDLLibrary(void* handle, std::string* error) = 0;

    // Stops whatever was playing, then opens `path` (UTF-8) and its decoders.
    // Nothing plays until Start. Returns the session number (> 0), or 0 on
    // failure with a readable message.
    virtual int Open(const std::string& path, const PlayerOpenOptions& options, PlayerOpenInfo* info,
                     std::string* error) = 0;
    // Starts the opened file: playing (psPlay at once) or paused (psPause once
    // the first picture is shown).
    virtual void Start(bool paused) = 0;

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Step() = 0; // while paused: show the next picture
    virtual bool Paused() const = 0;
    // Ends playback. With wait, returns after the player's threads have ended
    // and the sound device is closed; without, the threads end on their own.
    virtual void Stop(bool wait) = 0;
    virtual bool Active() const = 0; // a file is open and not stopped

    // Asynchronous; Seeking() is true until the first picture (or sound) at
    // the new position is ready, or the end of the file was met.
    virtual void Seek(std::int64_t position) = 0;
    virtual bool Seeking() const = 0;

    virtual void SetVolume(int volume) = 0; // 0..128
    virtual void SetMute(bool mute) = 0;    // during playback: silence, same clock

    // The picture last shown, null when none.
    virtual std::shared_ptr<const PlayerPicture> CurrentPicture() const = 0;
};

} // namespace qm
