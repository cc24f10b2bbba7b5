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
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return QImage();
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
    PlayerSurface(QWidget* screen, const MediaPlayer* player) : QWidget(screen), FPlayer(player)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        screen->installEventFilter(this);
    }

    void SetPicture(const PictureRef& picture)
    {
        FPicture = picture;
        FImage = ImageOf(picture);
        update();
    }

    void Clear()
    {
        FPicture.reset();
        FImage = QImage();
    }

    // Where a w x h picture goes inside `area` by the aspect rule.
    static QRectF Fit(const QRectF& area, int w, int h, int sarNum, int sarDen, float aspect)
    {
        if (aspect < 0 || w <= 0 || h <= 0 || area.isEmpty())
            return area;
        double display = aspect;
        if (aspect == 0) {
            const double sar = sarNum > 0 && sarDen > 0 ? double(sarNum) / sarDen : 1.0;
            display = w * sar / h;
        }
        if (area.width() / area.height() > display) {
            const double width = area.height() * display;
            return QRectF(area.left() + (area.width() - width) / 2, area.top(), width, area.height());
        }
        const double height = area.width() / display;
        return QRectF(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (FImage.isNull())
            return;
        const QRectF target = Fit(QRectF(rect()), FImage.width(), FImage.height(), FPicture->sarNum,
                                  FPicture->sarDen, FPlayer->AspectRatio());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, FImage);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            resize(parentWidget()->size());
        return false;
    }

private:
    const MediaPlayer* FPlayer;
    PictureRef FPicture;
    QImage FImage;
};

// Carries the module's calls (from its threads) to the user-interface thread.
class PlayerListener : public qm::IPlayerListener {
public:
    explicit PlayerListener(MediaPlayer* owner) : FOwner(owner), FEvents(owner, &owner->FSession) {}

    void PlayerState(int session, PlaybackState state) override
    {
        MediaPlayer* o = FOwner;
        FEvents.Post(session, [o, state] { o->DeliverState(state); });
    }
    void PlayerPosition(int session, std::int64_t position) override
    {
        MediaPlayer* o = FOwner;
        FEvents.Post(session, [o, position] { emit o->OnPosition(position); });
    }
    void PlayerPicture(int session, std::int64_t position) override
    {
        MediaPlayer* o = FOwner;
        FEvents.Post(session, [o, position] { o->DeliverPicture(position); });
    }

private:
    MediaPlayer* FOwner;
    QueuedEvents FEvents;
};

} // namespace qm::engine

using qm::engine::PlayerSurface;

MediaPlayer::MediaPlayer(QObject* parent)
    : MediaComponent(parent), FListener(std::make_unique<qm::engine::PlayerListener>(this))
{
    qRegisterMetaType<PlaybackState>("PlaybackState");
}

MediaPlayer::~MediaPlayer()
{
    // The module's threads end before the listener they call goes away.
    FSession = 0;
    FImpl.reset();
    delete FSurface.data();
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
    const QFileInfo file(installed);
    return LoadSDLLib(file.path(), file.fileName());
}

bool MediaPlayer::LoadSDLLib(const QString& folder, const QString& file)
{
    const QString path = QDir(folder).filePath(file);
    dlerror();
    // RTLD_LOCAL: each copy of the file is an SDL instance of its own.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1").arg(why ? QString::fromLocal8Bit(why) : path));
        return false;
    }
    if (!dlsym(handle, "SDL_OpenAudioDevice")) {
        SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1 is not an SDL library").arg(path));
        dlclose(handle);
        return false;
    }
    if (FImpl) {
        std::string error;
        if (!FImpl->SetSDLLibrary(handle, &error)) {
            SetLastErrMsg(PlayerText::tr("Cannot load the SDL library: %1").arg(TranslateMediaText(error)));
            return false;
        }
    }
    // Never unloaded: SDL keeps threads of its own while a device was open.
    FSDLHandle = handle;
    return true;
}

bool MediaPlayer::EnsureImpl()
{
    if (FImpl)
        return true;
    FImpl.reset(CreateInModule(&qm::MediaApi::createPlayer, "player"));
    if (!FImpl)
        return false;
    FImpl->SetListener(FListener.get());
    FImpl->SetVolume(FVolume);
    FImpl->SetMute(FMute);
    if (FSDLHandle) {
        std::string error;
        if (!FImpl->SetSDLLibrary(FSDLHandle, &error))
            FSDLHandle = nullptr;
    }
    return true;
}

bool MediaPlayer::Open(const QString& fileName, QWidget* screen, bool paused)
{
    if (!EnsureImpl())
        return false;
    Stop(true);

    qm::PlayerOpenOptions options;
    options.videoFilters = FVideoFilters.trimmed().toStdString();
    options.mute = FMute;
    qm::PlayerOpenInfo info;
    std::string error;
    FImpl->SetVolume(FVolume);
    FImpl->SetMute(FMute);
    const int session = FImpl->Open(FileNameBytes(fileName).toStdString(), options, &info, &error);
    if (session <= 0) {
        SetLastErrMsg(TranslateMediaText(error));
        return false;
    }
    FSession = session;
    FDuration = info.duration;
    FFrameWidth = info.frameWidth;
    FFrameHeight = info.frameHeight;
    FVideoStream = info.videoStream;
    FAudioStream = info.audioStream;
    FSubtitleStream = info.subtitleStream;
    FDecoder.FKinds = QVector<qm::StreamKind>(info.streams.begin(), info.streams.end());

    if (FSurface && FSurface->parentWidget() != screen) {
        delete FSurface.data();
        FSurface.clear();
    }
    if (screen && !FSurface)
        FSurface = new PlayerSurface(screen, this);

    QSize size = screen ? screen->size() : QSize();
    if (!screen) {
        if (QScreen* desktop = QGuiApplication::primaryScreen())
            size = desktop->size();
    }
    int sw = size.width();
    int sh = size.height();
    emit OnFileOpen(FDuration, FFrameWidth, FFrameHeight, &sw, &sh);
    FScreenSize = QSize(std::max(sw, 0), std::max(sh, 0));
    if (FSession != session)
        return true; // stopped by the handler
    if (FSurface) {
        FSurface->Clear();
        FSurface->setGeometry(QRect(QPoint(0, 0), FScreenSize));
        FSurface->lower();
        FSurface->show();
    }
    SetLastErrMsg(QString());
    FImpl->Start(paused);
    return true;
}

void MediaPlayer::Pause()
{
    if (FImpl && FSession)
        FImpl->Pause();
}

void MediaPlayer::Resume()
{
    if (FImpl && FSession)
        FImpl->Resume();
}

void MediaPlayer::TogglePause()
{
    if (Paused())
        Resume();
    else
        Pause();
}

bool MediaPlayer::Paused() const { return FImpl && FSession && FImpl->Paused(); }

void MediaPlayer::Step()
{
    if (FImpl && FSession)
        FImpl->Step();
}

void MediaPlayer::Stop(bool waitForStop)
{
    if (!FImpl)
        return;
    const bool wasActive = FSession != 0;
    FSession = 0; // what the old session still sends is dropped
    FImpl->Stop(waitForStop);
    FLastFrame = QImage();
    DetachSurface();
    if (wasActive) {
        FState = psStop;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FSession == 0)
                    FState = psStop;
                emit OnState(psStop);
            },
            Qt::QueuedConnection);
    }
}

void MediaPlayer::DetachSurface()
{
    if (!FSurface)
        return;
    FSurface->Clear();
    FSurface->hide();
    if (QWidget* screen = FSurface->parentWidget())
        screen->update();
}

bool MediaPlayer::Seek(std::int64_t position, int flags, bool waitForSeek)
{
    Q_UNUSED(flags);
    if (!FImpl || !FSession || !FImpl->Active())
        return false;
    FImpl->Seek(position);
    if (!waitForSeek)
        return true;
    QElapsedTimer timer;
    timer.start();
    while (FImpl && FImpl->Seeking() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (FImpl && FImpl->Seeking())
            QThread::msleep(2);
    }
    return true;
}

bool MediaPlayer::Seeking() const { return FImpl && FSession && FImpl->Seeking(); }

void MediaPlayer::SetAudioVolume(int volume)
{
    FVolume = std::clamp(volume, 0, 128);
    if (FImpl)
        FImpl->SetVolume(FVolume);
}

void MediaPlayer::SetMute(bool mute)
{
    FMute = mute;
    if (FImpl)
        FImpl->SetMute(mute);
}

void MediaPlayer::SetAspectRatio(float aspect)
{
    FAspectRatio = aspect;
    if (FSurface)
        FSurface->update();
}

void MediaPlayer::DeliverState(PlaybackState state)
{
    FState = state;
    emit OnState(state);
}

void MediaPlayer::DeliverPicture(qint64 position)
{
    if (!FImpl)
        return;
    auto picture = FImpl->CurrentPicture();
    if (picture) {
        FLastFrame = qm::engine::ImageOf(picture);
        if (FSurface)
            FSurface->SetPicture(picture);
    }
    if (FVideoHook)
        emit OnVideoHook(position);
}
