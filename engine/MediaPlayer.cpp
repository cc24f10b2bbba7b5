/*
 * Plays a file through an object made by the media module and paints its pictures on a child of
 * the caller's widget. That object is created at the first Open, so volume, mute and the SDL
 * handle are kept here and handed over then. Calls from the module's threads pass through
 * PlayerListener's queue, each tagged with its session, and reach the user-interface thread as
 * signals. m_session ties this together: Open sets it, and Stop zeroes it before anything else
 * ends.
 */
#include "engine/MediaPlayer.h"
#include "engine/MediaTranslation.h"
#include "engine/InstalledSDL.h"
#include "engine/FileNames.h"

#include "engine/PlayerApi.h"
#include "engine/QueuedEvents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>

using qm::TranslateMediaText;

namespace {
// Gives free-standing code a tr() in the "MediaPlayer" context, so its texts are looked up with
// the player's.
struct PlayerText {
    Q_DECLARE_TR_FUNCTIONS(MediaPlayer)
};
} // namespace

namespace qm::engine {

namespace {

using PictureRef = std::shared_ptr<const qm::PlayerPicture>;

// A QImage over the module's pixels, keeping the picture alive as long as the image.
QImage ImageOf(const PictureRef& picture)
{
    // A null image is the sign for "no picture": paintEvent then leaves the surface black.
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return QImage();
    // The image does not own the pixels, so a heap copy of the shared pointer travels with it; the
    // cleanup function deletes that copy once the last QImage sharing the data is gone. The pixels
    // are const, which picks QImage's read-only constructor: writing to the image copies it first.
    auto* keep = new PictureRef(picture);
    return QImage(
        picture->pixels.data(), picture->width, picture->height, picture->stride, QImage::Format_RGB32,
        [](void* p) { delete static_cast<PictureRef*>(p); }, keep);
}

} // namespace

// The painted picture: a child of the player's widget, below the widget's other
// children, covering the drawing surface and following the widget's size.
class PlayerSurface : public QWidget {
public:
    PlayerSurface(QWidget* screen, const MediaPlayer* player) : QWidget(screen), m_player(player)
    {
        // Clicks fall through to the widget below, which keeps handling the mouse as if no surface
        // covered it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // paintEvent fills the whole rectangle itself, so Qt need not erase the background before
        // it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        screen->installEventFilter(this);
    }

    // update() merely schedules a repaint. Pictures arriving faster than the surface is painted
    // replace each other, and the latest is drawn.
    void SetPicture(const PictureRef& picture)
    {
        m_picture = picture;
        m_image = ImageOf(picture);
        update();
    }

    // Asks for no repaint itself; the callers hide or show the surface right after.
    void Clear()
    {
        m_picture.reset();
        m_image = QImage();
    }

    // Where a w x h picture goes inside `area` by the aspect rule.
    static QRectF Fit(const QRectF& area, int w, int h, int sarNum, int sarDen, float aspect)
    {
        // A negative aspect fills the area. The size checks also protect the divisions below from
        // a zero height.
        if (aspect < 0 || w <= 0 || h <= 0 || area.isEmpty())
            return area;
        double display = aspect;
        if (aspect == 0) {
            // An unknown sample aspect counts as square. For 720x576 with 16:15 samples, display
            // is 720 * 16/15 / 576 = 1.333.
            const double sar = sarNum > 0 && sarDen > 0 ? double(sarNum) / sarDen : 1.0;
            display = w * sar / h;
        }
        // Area wider than the picture: full height, bars left and right. 1920x1080 with display
        // 4/3 gives width 1440, starting at x = 240.
        if (area.width() / area.height() > display) {
            const double width = area.height() * display;
            return QRectF(area.left() + (area.width() - width) / 2, area.top(), width, area.height());
        }
        // Otherwise full width, bars above and below. 800x800 with display 16/9 gives height 450,
        // starting at y = 175.
        const double height = area.width() / display;
        return QRectF(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_image.isNull())
            return;
        // m_picture is set here whenever m_image is not null, because SetPicture and Clear change
        // both together.
        const QRectF target = Fit(QRectF(rect()), m_image.width(), m_image.height(), m_picture->sarNum,
                                  m_picture->sarDen, m_player->AspectRatio());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_image);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            resize(parentWidget()->size());
        // The resize is watched, not consumed, so the widget still handles it itself.
        return false;
    }

private:
    const MediaPlayer* m_player;
    PictureRef m_picture;
    QImage m_image;
};

// Carries the module's calls (from its threads) to the user-interface thread.
class PlayerListener : public qm::IPlayerListener {
public:
    // The queue gets the address of m_session, not its value, so a later change by Stop or Open
    // can be seen through it.
    explicit PlayerListener(MediaPlayer* owner) : m_owner(owner), m_events(owner, &owner->m_session) {}

    // Runs on a thread of the module: it touches no player state here and leaves that to the
    // posted function.
    void PlayerState(int session, PlaybackState state) override
    {
        MediaPlayer* o = m_owner;
        m_events.Post(session, [o, state] { o->DeliverState(state); });
    }
    void PlayerPosition(int session, std::int64_t position) override
    {
        MediaPlayer* o = m_owner;
        m_events.Post(session, [o, position] { emit o->OnPosition(position); });
    }
    void PlayerPicture(int session, std::int64_t position) override
    {
        MediaPlayer* o = m_owner;
        m_events.Post(session, [o, position] { o->DeliverPicture(position); });
    }

private:
    MediaPlayer* m_owner;
    QueuedEvents m_events;
};

} // namespace qm::engine

using qm::engine::PlayerSurface;

MediaPlayer::MediaPlayer(QObject* parent)
    : MediaComponent(parent), m_listener(std::make_unique<qm::engine::PlayerListener>(this))
{
    qRegisterMetaType<PlaybackState>("PlaybackState");
}

MediaPlayer::~MediaPlayer()
{
    // The module's threads end before the listener they call goes away.
    m_session = 0;
    m_impl.reset();
    // The pointer is already null if the parent widget was destroyed first and took the surface
    // with it; deleting null does nothing.
    delete m_surface.data();
}

bool MediaPlayer::LoadAVLib(const QString& folder, bool autoSDL)
{
    if (!MediaComponent::LoadAVLib(folder))
        return false;
    if (!autoSDL)
        return true;
    QString reason;
    const QString installed = InstalledSDLLibrary(&reason);
    if (installed.isEmpty()) {
        SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1").arg(reason));
        return false;
    }
    // Split into folder and name so that the installed library passes the same checks as one
    // chosen by the caller.
    const QFileInfo file(installed);
    return LoadSDLLib(file.path(), file.fileName());
}

bool MediaPlayer::LoadSDLLib(const QString& folder, const QString& file)
{
    const QString path = QDir(folder).filePath(file);
    // Clears any older error text before the load.
    dlerror();
    // RTLD_LOCAL: each copy of the file is an SDL instance of its own.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1").arg(why ? QString::fromLocal8Bit(why) : path));
        return false;
    }
    // A library can load well and still be something else; this symbol tells an SDL library apart.
    if (!dlsym(handle, "SDL_OpenAudioDevice")) {
        SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1 is not an SDL library").arg(path));
        dlclose(handle);
        return false;
    }
    // An existing player must accept the library before the handle is remembered; if it refuses,
    // the previous handle stays. Without a player yet, EnsureImpl passes the handle on later.
    if (m_impl) {
        std::string error;
        if (!m_impl->SetSDLLibrary(handle, &error)) {
            SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1").arg(TranslateMediaText(error)));
            return false;
        }
    }
    // Never unloaded: SDL keeps threads of its own while a device was open.
    m_sdlHandle = handle;
    return true;
}

// Creates the module's player once and brings it up to the settings made before it existed.
bool MediaPlayer::EnsureImpl()
{
    if (m_impl)
        return true;
    m_impl.reset(CreateInModule(&qm::MediaApi::createPlayer, "player"));
    if (!m_impl)
        return false;
    m_impl->SetListener(m_listener.get());
    m_impl->SetVolume(m_volume);
    m_impl->SetMute(m_mute);
    if (m_sdlHandle) {
        std::string error;
        // A refused library does not fail the creation; the handle is forgotten, so SDLLibLoaded()
        // turns false.
        if (!m_impl->SetSDLLibrary(m_sdlHandle, &error))
            m_sdlHandle = nullptr;
    }
    return true;
}

bool MediaPlayer::Open(const QString& fileName, QWidget* screen, bool paused)
{
    if (!EnsureImpl())
        return false;
    // Zeroes the session too, so a failed open below leaves nothing playing.
    Stop(true);

    qm::PlayerOpenOptions options;
    options.videoFilters = m_videoFilters.trimmed().toStdString();
    options.mute = m_mute;
    qm::PlayerOpenInfo info;
    std::string error;
    m_impl->SetVolume(m_volume);
    m_impl->SetMute(m_mute);
    const int session = m_impl->Open(FileNameBytes(fileName).toStdString(), options, &info, &error);
    if (session <= 0) {
        SetLastErrMsg(TranslateMediaText(error));
        return false;
    }
    m_session = session;
    m_duration = info.duration;
    m_frameWidth = info.frameWidth;
    m_frameHeight = info.frameHeight;
    m_videoStream = info.videoStream;
    m_audioStream = info.audioStream;
    m_subtitleStream = info.subtitleStream;
    m_decoder.m_kinds = QVector<qm::StreamKind>(info.streams.begin(), info.streams.end());

    // A surface belongs to one widget. A new widget, or none, means the old surface goes; the same
    // widget reuses it.
    if (m_surface && m_surface->parentWidget() != screen) {
        delete m_surface.data();
        m_surface.clear();
    }
    if (screen && !m_surface)
        m_surface = new PlayerSurface(screen, this);

    QSize size = screen ? screen->size() : QSize();
    if (!screen) {
        if (QScreen* desktop = QGuiApplication::primaryScreen())
            size = desktop->size();
    }
    int sw = size.width();
    int sh = size.height();
    // The handler writes through the pointers, so it must run directly, before the size is read
    // back on the next line.
    emit OnFileOpen(m_duration, m_frameWidth, m_frameHeight, &sw, &sh);
    m_screenSize = QSize(std::max(sw, 0), std::max(sh, 0));
    // The handler may call Stop or open another file; either changes m_session, and starting here
    // would then act on the wrong session.
    if (m_session != session)
        return true; // stopped by the handler
    if (m_surface) {
        m_surface->Clear();
        m_surface->setGeometry(QRect(QPoint(0, 0), m_screenSize));
        m_surface->lower();
        m_surface->show();
    }
    SetLastErrMsg(QString());
    // Started last, when the surface is sized and shown and the handler has had its say.
    m_impl->Start(paused);
    return true;
}

void MediaPlayer::Pause()
{
    if (m_impl && m_session)
        m_impl->Pause();
}

void MediaPlayer::Resume()
{
    if (m_impl && m_session)
        m_impl->Resume();
}

// With nothing open Paused() is false, so this calls Pause, which then does nothing.
void MediaPlayer::TogglePause()
{
    if (Paused())
        Resume();
    else
        Pause();
}

bool MediaPlayer::Paused() const { return m_impl && m_session && m_impl->Paused(); }

void MediaPlayer::Step()
{
    if (m_impl && m_session)
        m_impl->Step();
}

void MediaPlayer::Stop(bool waitForStop)
{
    if (!m_impl)
        return;
    // Remembered before the reset, so a second Stop in a row reports no second psStop.
    const bool wasActive = m_session != 0;
    m_session = 0; // what the old session still sends is dropped
    m_impl->Stop(waitForStop);
    m_lastFrame = QImage();
    DetachSurface();
    if (wasActive) {
        m_state = psStop;
        // Queued, so handlers run after Stop has returned and not in the middle of an Open that
        // called it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Open may have started a new session by now; its state must not be overwritten,
                // though the old session's psStop is still reported.
                if (m_session == 0)
                    m_state = psStop;
                emit OnState(psStop);
            },
            Qt::QueuedConnection);
    }
}

// Hides the surface instead of deleting it, so the next Open into the same widget can reuse it.
void MediaPlayer::DetachSurface()
{
    if (!m_surface)
        return;
    m_surface->Clear();
    m_surface->hide();
    if (QWidget* screen = m_surface->parentWidget())
        screen->update();
}

bool MediaPlayer::Seek(std::int64_t position, int flags, bool waitForSeek)
{
    Q_UNUSED(flags);
    if (!m_impl || !m_session || !m_impl->Active())
        return false;
    m_impl->Seek(position);
    if (!waitForSeek)
        return true;
    QElapsedTimer timer;
    timer.start();
    // Events run so that handlers and painting go on. Each round handles them for up to 5 ms, then
    // sleeps 2 ms to avoid spinning; after 5 seconds the wait ends and the result is still true.
    while (m_impl && m_impl->Seeking() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (m_impl && m_impl->Seeking())
            QThread::msleep(2);
    }
    return true;
}

bool MediaPlayer::Seeking() const { return m_impl && m_session && m_impl->Seeking(); }

// Clamped first: 200 becomes 128, -5 becomes 0. The value is kept even before a player exists.
void MediaPlayer::SetAudioVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 128);
    if (m_impl)
        m_impl->SetVolume(m_volume);
}

void MediaPlayer::SetMute(bool mute)
{
    m_mute = mute;
    if (m_impl)
        m_impl->SetMute(mute);
}

void MediaPlayer::SetAspectRatio(float aspect)
{
    m_aspectRatio = aspect;
    if (m_surface)
        m_surface->update();
}

void MediaPlayer::DeliverState(PlaybackState state)
{
    // Stored before the signal, so a handler asking PlayState() gets the new state.
    m_state = state;
    emit OnState(state);
}

void MediaPlayer::DeliverPicture(qint64 position)
{
    if (!m_impl)
        return;
    // Takes the picture current at delivery, not one carried by the event. If there is none, the
    // last frame stays, and the hook below still fires.
    auto picture = m_impl->CurrentPicture();
    if (picture) {
        m_lastFrame = qm::engine::ImageOf(picture);
        if (m_surface)
            m_surface->SetPicture(picture);
    }
    if (m_videoHook)
        emit OnVideoHook(position);
}
