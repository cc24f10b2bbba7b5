#pragma once
// The engine's player. It decodes on threads of the media module, keeps picture
// and sound in step by the sound clock (or by a clock alone when muted or when
// no sound device exists), plays the sound through its own copy of the SDL
// library and paints the pictures into the widget it is given, fitted and
// centred by its aspect rule. Notifications arrive on the user-interface thread.

#include "engine/MediaComponent.h"
#include "engine/PlaybackState.h"
#include "engine/StreamKind.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class QWidget;

namespace qm {
class IPlayer;
} // namespace qm

namespace qm::engine {
class PlayerSurface;
class PlayerListener;
} // namespace qm::engine

// The streams of the file open in a player, in the engine's numbering.
class PlayerDecoder {
public:
    int StreamCount() const { return static_cast<int>(m_kinds.size()); }
    // Other for an index that is not a stream of the file.
    qm::StreamKind KindAt(int streamIndex) const
    {
        return streamIndex >= 0 && streamIndex < m_kinds.size() ? m_kinds.at(streamIndex) : qm::StreamKind::Other;
    }
    bool IsVideoStream(int streamIndex) const { return KindAt(streamIndex) == qm::StreamKind::Video; }
    bool IsAudioStream(int streamIndex) const { return KindAt(streamIndex) == qm::StreamKind::Audio; }
    bool IsSubtitleStream(int streamIndex) const { return KindAt(streamIndex) == qm::StreamKind::Subtitle; }

private:
    friend class MediaPlayer;
    QVector<qm::StreamKind> m_kinds;
};

class MediaPlayer : public MediaComponent {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override; // stops playback and waits for it; never blocks on events

    // Loading. With autoSDL, a successful load is followed by loading the
    // installed SDL library itself (InstalledSDLLibrary), and the result is
    // that of the SDL load.
    using MediaComponent::LoadAVLib;
    bool LoadAVLib(const QString& folder, bool autoSDL);
    bool SDLLibLoaded() const { return m_sdlHandle != nullptr; }
    // Loads folder + file as this player's own SDL instance.
    bool LoadSDLLib(const QString& folder, const QString& file);

    // Stops what was playing, opens the file and starts it, painting into
    // `screen` (may be null: no pictures). OnFileOpen is delivered before Open
    // returns; then psPlay, or psPause once the first picture of a paused open
    // is shown. False with LastErrMsg() when the file cannot be played.
    bool Open(const QString& fileName, QWidget* screen, bool paused = false);

    void Pause();
    void Resume();
    void TogglePause();
    bool Paused() const;
    // While paused: the next picture, reported as psStep.
    void Step();
    // Ends playback (psStop). With waitForStop the player's threads have ended
    // when it returns; the picture is taken off the widget either way.
    void Stop(bool waitForStop = true);
    // Moves playback to `position` microseconds. With waitForSeek, returns once
    // the picture there is ready (events keep being delivered meanwhile), at
    // most a few seconds. False when nothing is open. `flags` is reserved.
    bool Seek(std::int64_t position, int flags = 0, bool waitForSeek = false);
    bool Seeking() const;
    // The state last reported; psStop before anything was opened.
    PlaybackState PlayState() const { return m_state; }

    // The picture last shown at the frame's own size; of zero width when there
    // is none. It shares the player's pixels, which the player never changes
    // while an image holds them; writing to it makes a copy first.
    QImage CurrentFrame() const { return m_lastFrame; }
    // Its size, without touching the pixels; empty when there is none.
    QSize CurrentFrameSize() const { return m_lastFrame.size(); }

    int AudioVolume() const { return m_volume; }
    void SetAudioVolume(int volume); // 0..128, 128 full (the default)
    bool Mute() const { return m_mute; }
    // Muted before an open: no sound at all and a clock without sound.
    void SetMute(bool mute);

    // 0: the file's own display aspect; -1: fill the surface; > 0: that display
    // aspect (width / height). Takes effect at the next painting.
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float aspect);

    // Filter chain for the pictures, taken at the next Open. Live values that a
    // native filter's text names are read by the filter at every slice.
    QString VideoFilters() const { return m_videoFilters; }
    void SetVideoFilters(const QString& chain) { m_videoFilters = chain; }

    // OnVideoHook for every picture shown.
    bool VideoHook() const { return m_videoHook; }
    void SetVideoHook(bool on) { m_videoHook = on; }

    // The open file (kept after Stop until the next Open).
    const PlayerDecoder* Decoder() const { return &m_decoder; }
    int VideoStreamIndex() const { return m_videoStream; }
    int AudioStreamIndex() const { return m_audioStream; }
    int SubtitleStreamIndex() const { return m_subtitleStream; }
    std::int64_t Duration() const { return m_duration; }
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_frameHeight; }
    // The drawing size the last OnFileOpen settled on.
    QSize ScreenSize() const { return m_screenSize; }

signals:
    // Connect directly: the handler may change *screenWidth and *screenHeight
    // (they start as the widget's size, or the desktop's without a widget).
    void OnFileOpen(qint64 duration, int frameWidth, int frameHeight, int* screenWidth, int* screenHeight);
    // The presentation time of the picture being shown (of the sound when
    // there is no picture), in microseconds from the start of the file.
    void OnPosition(qint64 position);
    void OnState(PlaybackState state);
    void OnVideoHook(qint64 position);

private:
    friend class qm::engine::PlayerListener;
    bool EnsureImpl();
    void DeliverState(PlaybackState state);
    void DeliverPicture(qint64 position);
    void DetachSurface();

    std::unique_ptr<qm::engine::PlayerListener> m_listener;
    std::unique_ptr<qm::IPlayer> m_impl;
    void* m_sdlHandle = nullptr;
    int m_session = 0; // the session whose events are delivered; 0 none
    PlaybackState m_state = psStop;
    QPointer<qm::engine::PlayerSurface> m_surface;
    QSize m_screenSize;
    QImage m_lastFrame; // over the module's pixels, read-only

    int m_volume = 128;
    bool m_mute = false;
    float m_aspectRatio = 0;
    QString m_videoFilters;
    bool m_videoHook = false;

    PlayerDecoder m_decoder;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int m_subtitleStream = -1;
    std::int64_t m_duration = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

Q_DECLARE_METATYPE(PlaybackState)
