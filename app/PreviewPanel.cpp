/*
 * Plays the current job's file in a small player, lets the user seek in it and saves single frames
 * as numbered pictures. Play leads through openVideo into MediaPlayer, which answers with three
 * signals: onPreviewOpened stores the duration, onPreviewPosition moves the track bar, and
 * onPreviewState sets the buttons and ends play. The track bar works in thousandths of m_duration
 * both ways, and m_seekDragging keeps playback from moving it during a drag. m_player may be null,
 * so its uses are checked. The current job is asked for through m_currentJob whenever it is
 * needed.
 */
#include "app/PreviewPanel.h"

#include "app/Application.h"
#include "app/PanelParts.h"
#include "engine/MediaPlayer.h"
#include "model/Workspace.h"
#include "platform/Common.h"
#include "platform/Dialogs.h"
#include "platform/Mouse.h"
#include "platform/Shell.h"
#include "ui/EngineLoading.h"
#include "ui/KeysAndNames.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <limits>

namespace {

QString kSnapshotError()
{
    return PreviewPanel::tr("Cannot take snapshot.\nMake sure Snapshot Folder is available.");
}

// The job at `index`, or null when no job row is current.
const Job* SelectedJob(int index, const QList<Job>& jobs)
{
    // An index of -1 or one past the end gives null. The result points into the list passed in, so
    // it holds only while that list lives and is not changed.
    if (index < 0 || index >= jobs.size())
        return nullptr;
    return &jobs.at(index);
}

// Writes the picture into a file that appears only once it is complete, so a
// failed write never leaves a damaged snapshot behind.
bool WriteSnapshot(const QImage& picture, const QString& path, SnapshotFileFormat format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format == SnapshotFileFormat::JPEG ? "jpeg" : "bmp");
    QImage out = picture;
    if (format == SnapshotFileFormat::JPEG) {
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false); // baseline
        writer.setOptimizedWrite(false);
        out = picture.convertToFormat(QImage::Format_RGB888); // colour, no alpha
    }
    if (!writer.write(out)) {
        file.cancelWriting();
        return false;
    }
    // The file takes its final name only here, so a false result means that no new snapshot was
    // put in place.
    return file.commit();
}

// The placeholder picture over the preview, kept in proportion at any size.
class PreviewPicture : public QLabel {
public:
    using QLabel::QLabel;
    // QLabel would ask for the size of its pixmap; with 1 by 1 the layout may make the preview
    // smaller than the 480 by 360 placeholder.
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    // Draws the whole label itself, scaling at each paint, so the stored pixmap is never reduced.
    // A 480 by 360 picture in a 300 by 300 label becomes 300 by 225 and is centred over the dark
    // fill; without a pixmap only the fill is drawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x14, 0x17, 0x1d));
        const QPixmap pm = pixmap();
        if (pm.isNull())
            return;
        const QSize size = pm.size().scaled(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, pm);
    }
};

} // namespace

// Builds the snapshot menu, the stream lists, the picture area and the player bar, then connects
// them. The three stream lists are children of commandColumn and are destroyed with it, not with
// this panel.
PreviewPanel::PreviewPanel(Workspace& model, std::function<int()> currentJob, QWidget* parent, QWidget* commandColumn)
    : QWidget(parent), m_model(model), m_currentJob(std::move(currentJob))
{
    m_snapshotMenu = new QMenu(this);
    m_snapshotMenu->setObjectName(QStringLiteral("snapshotMenu"));
    m_snapshotAction = AddItem(m_snapshotMenu, "snapshotAction", tr("Snapshot"));
    m_openSnapshotFolderAction = AddItem(m_snapshotMenu, "openSnapshotFolderAction", tr("Open Snapshot Folder"));
    m_changeSnapshotFolderAction = AddItem(m_snapshotMenu, "changeSnapshotFolderAction", tr("Change Snapshot Folder"));
    m_snapshotFormatMenu = m_snapshotMenu->addMenu(tr("Change Snapshot Format"));
    m_snapshotFormatMenu->setObjectName(QStringLiteral("snapshotFormatMenu"));
    m_snapshotFormatGroup = new QActionGroup(this);
    m_snapshotFormatGroup->setExclusive(true);
    m_jpegSnapshotAction = AddItem(m_snapshotFormatMenu, "jpegSnapshotAction", QStringLiteral("JPEG"));
    m_bmpSnapshotAction = AddItem(m_snapshotFormatMenu, "bmpSnapshotAction", QStringLiteral("BMP"));
    for (QAction* a : {m_jpegSnapshotAction, m_bmpSnapshotAction}) {
        a->setCheckable(true);
        m_snapshotFormatGroup->addAction(a);
    }
    m_jpegSnapshotAction->setChecked(true);

    m_cboVideo = new QComboBox(commandColumn);
    m_cboAudio = new QComboBox(commandColumn);
    m_cboSubtitle = new QComboBox(commandColumn);
    const char* comboNames[] = {"cboVideo", "cboAudio", "cboSubtitle"};
    const QString comboTips[] = {tr("Video stream"), tr("Audio stream"), tr("Subtitles")};
    int i = 0;
    for (QComboBox* c : {m_cboVideo, m_cboAudio, m_cboSubtitle}) {
        c->setObjectName(QString::fromLatin1(comboNames[i]));
        c->setToolTip(comboTips[i]);
        c->setPlaceholderText(comboTips[i]);
        c->setEnabled(false);
        ++i;
    }
    setObjectName(QStringLiteral("PreviewBox"));
    setMinimumWidth(242);
    auto* previewColumn = new QVBoxLayout(this);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(5);
    auto* header = new QHBoxLayout;
    m_lblPreview = Named(new QLabel(tr("Preview:"), this), "lblPreview");
    m_lblPlayTime = Named(new QLabel(QStringLiteral("00:00:00 / 00:00:00"), this), "lblPlayTime");
    m_lblPlayTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(m_lblPreview);
    header->addStretch(1);
    header->addWidget(m_lblPlayTime);
    previewColumn->addLayout(header);

    m_previewFrame = new QWidget(this);
    m_previewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    m_previewFrame->setAttribute(Qt::WA_StyledBackground, true);
    // The preview grows with the window; the player fits its picture inside.
    m_previewFrame->setMinimumSize(242, 182);
    m_previewFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* previewStack = new QStackedLayout(m_previewFrame);
    // StackAll keeps both pages visible at once: the player draws into m_panPreview, and the
    // placeholder above it is hidden when play begins.
    previewStack->setStackingMode(QStackedLayout::StackAll);
    previewStack->setContentsMargins(1, 1, 1, 1);
    m_panPreview = new QWidget(m_previewFrame);
    m_panPreview->setObjectName(QStringLiteral("panPreview"));
    m_panPreview->setAttribute(Qt::WA_StyledBackground, true);
    m_panPreview->setAutoFillBackground(true);
    QPalette black = m_panPreview->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_panPreview->setPalette(black);
    m_panPlayerArea = new QWidget(m_previewFrame);
    m_panPlayerArea->setObjectName(QStringLiteral("panPlayerArea"));
    auto* areaLayout = new QVBoxLayout(m_panPlayerArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_imgPlayerArea = Named(new PreviewPicture(m_panPlayerArea), "imgPlayerArea");
    m_readyPicture = PreviewPlaceholderPicture(480, 360);
    m_imgPlayerArea->setPixmap(m_readyPicture);
    areaLayout->addWidget(m_imgPlayerArea);
    auto* hintLayout = new QVBoxLayout(m_imgPlayerArea);
    hintLayout->addStretch(3);
    m_lblPreviewHint = Named(new QLabel(tr("Press Play"), m_imgPlayerArea), "lblPreviewHint");
    m_lblPreviewHint->setAlignment(Qt::AlignCenter);
    m_lblPreviewHint->setStyleSheet(QStringLiteral("color: #e8ecf2; background: transparent; font-weight: bold;"));
    m_lblPreviewHint->hide();
    hintLayout->addWidget(m_lblPreviewHint);
    hintLayout->addStretch(1);
    previewStack->addWidget(m_panPreview);
    previewStack->addWidget(m_panPlayerArea);
    m_panPlayerArea->raise();
    previewColumn->addWidget(m_previewFrame);

    auto* playerBar = new QWidget(this);
    playerBar->setObjectName(QStringLiteral("PlayerBar"));
    playerBar->setAttribute(Qt::WA_StyledBackground, true);
    auto* barRows = new QVBoxLayout(playerBar);
    barRows->setContentsMargins(6, 3, 6, 4);
    barRows->setSpacing(2);
    m_videoTrackBar = new QSlider(Qt::Horizontal, playerBar);
    m_videoTrackBar->setObjectName(QStringLiteral("VideoTrackBar"));
    // The slider counts thousandths of the duration whatever the file's length, so one page step
    // of 50 is a twentieth of the file.
    m_videoTrackBar->setRange(0, 1000);
    m_videoTrackBar->setValue(0);
    m_videoTrackBar->setPageStep(50);
    m_videoTrackBar->setToolTip(tr("Position"));
    barRows->addWidget(m_videoTrackBar);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    barRows->addLayout(bar);
    m_playButton = PlayerButton(playerBar, "PlayButton", Glyph::Play, tr("Play"));
    m_pauseButton = PlayerButton(playerBar, "PauseButton", Glyph::Pause, tr("Pause"));
    m_stopButton = PlayerButton(playerBar, "StopButton", Glyph::Stop, tr("Stop"));
    // A checkable button flips its own state before clicked is emitted, so the handlers set the
    // state they want afterwards.
    m_playButton->setCheckable(true);
    m_pauseButton->setCheckable(true);
    bar->addWidget(m_playButton);
    bar->addWidget(m_pauseButton);
    bar->addWidget(m_stopButton);
    bar->addStretch(1);
    auto* volumeIcon = new QLabel(playerBar);
    volumeIcon->setPixmap(GlyphPixmap(Glyph::Volume, kPanelInk, 14));
    bar->addWidget(volumeIcon);
    m_volumeTrackBar = new QSlider(Qt::Horizontal, playerBar);
    m_volumeTrackBar->setObjectName(QStringLiteral("VolumeTrackBar"));
    m_volumeTrackBar->setRange(0, 128);
    m_volumeTrackBar->setValue(128);
    m_volumeTrackBar->setFixedWidth(50);
    m_volumeTrackBar->setToolTip(tr("Volume"));
    bar->addWidget(m_volumeTrackBar);
    bar->addSpacing(4);
    m_snapshotButton = new QToolButton(playerBar);
    m_snapshotButton->setObjectName(QStringLiteral("snapshotButton"));
    m_snapshotButton->setIcon(GlyphIcon(Glyph::Snapshot, kPanelInk, 16));
    m_snapshotButton->setIconSize(QSize(16, 16));
    m_snapshotButton->setToolTip(tr("Snapshot"));
    m_snapshotButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_snapshotButton->setMenu(m_snapshotMenu);
    m_snapshotButton->setFixedHeight(26);
    bar->addWidget(m_snapshotButton);
    previewColumn->addWidget(playerBar);
    auto on = [this](QAction* a, void (PreviewPanel::*handler)()) { connect(a, &QAction::triggered, this, handler); };
    // clicked and triggered follow user actions and not setChecked, so the handlers can set the
    // buttons without starting themselves again.
    auto click = [this](QAbstractButton* b, void (PreviewPanel::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    click(m_playButton, &PreviewPanel::playPreview);
    click(m_pauseButton, &PreviewPanel::pausePreview);
    click(m_stopButton, &PreviewPanel::stopPreview);
    connect(m_snapshotButton, &QToolButton::clicked, this, &PreviewPanel::takeSnapshot);
    on(m_snapshotAction, &PreviewPanel::takeSnapshot);
    on(m_openSnapshotFolderAction, &PreviewPanel::openSnapshotFolder);
    on(m_changeSnapshotFolderAction, &PreviewPanel::changeSnapshotFolder);
    on(m_jpegSnapshotAction, &PreviewPanel::useJpegSnapshots);
    on(m_bmpSnapshotAction, &PreviewPanel::useBmpSnapshots);
    connect(m_videoTrackBar, &QSlider::sliderPressed, this, &PreviewPanel::beginSeekDrag);
    connect(m_videoTrackBar, &QSlider::sliderReleased, this, &PreviewPanel::seekToTrackBar);
    // Keyboard and page steps end a change at once; the value is set after
    // actionTriggered, so the handler runs on the next turn of the loop.
    connect(m_videoTrackBar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &PreviewPanel::seekToTrackBar);
    });
    connect(m_volumeTrackBar, &QSlider::valueChanged, this, &PreviewPanel::setPreviewVolume);

    // Nothing to snapshot until a job is listed.
    m_snapshotAction->setEnabled(false);
}

// Keeps the picture as well as showing it, because showPreviewHint(false) has to bring it back
// after the ready picture.
void PreviewPanel::setIdlePicture(const QPixmap& picture)
{
    m_idlePicture = picture;
    m_imgPlayerArea->setPixmap(picture);
}

void PreviewPanel::playPreview()
{
    RunGuarded([this] {
        const Job* job = SelectedJob(m_currentJob(), m_model.jobs.jobs());
        if (m_model.jobs.isEmpty() || !job) {
            m_playButton->setChecked(false);
            return true;
        }
        m_playButton->setChecked(true);
        m_pauseButton->setChecked(false);
        m_panPlayerArea->hide();
        // m_playerState is set by onPreviewState, so a paused file goes on from its place and is
        // not opened again.
        if (m_playerState == psPause) {
            if (m_player)
                m_player->Resume();
            return true;
        }
        // A copy, because opening the file emits fileOpened, and its handlers might change the
        // list that job points into.
        const QString source = job->source;
        if (QFileInfo(source).isFile())
            openVideo(source);
        return true;
    });
}

void PreviewPanel::openVideo(const QString& fileName)
{
    if (!m_player || !EnsureMediaLibrariesForPreview(m_model, *m_player))
        return;
    // Connected on first use; the file-open notification must run inside Open.
    connect(m_player, &MediaPlayer::OnFileOpen, this, &PreviewPanel::onPreviewOpened,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // UniqueConnection keeps one connection per signal; without it each file played would add one
    // more call of every handler.
    connect(m_player, &MediaPlayer::OnPosition, this, &PreviewPanel::onPreviewPosition, Qt::UniqueConnection);
    connect(m_player, &MediaPlayer::OnState, this, &PreviewPanel::onPreviewState, Qt::UniqueConnection);
    // Set before Open, since onPreviewOpened runs inside it and takes the picture size from this
    // widget.
    m_screenControl = m_panPreview;
    if (!m_player->Open(fileName, m_panPreview, false)) {
        const QString error = m_player->LastErrMsg();
        m_model.logAction(error);
        m_model.reportError(error, QStringLiteral("CLM_FFPlayerOpen"));
    }
}

// The click has already flipped the pause button, so checked means the user asked for a pause, and
// Play is released. A state signal from the player then sets both buttons to what really happened.
void PreviewPanel::pausePreview()
{
    RunGuarded([this] {
        if (m_player)
            m_player->TogglePause();
        if (m_pauseButton->isChecked())
            m_playButton->setChecked(false);
        return true;
    });
}

// Also runs when a file ends, through onPreviewState, and not only for the Stop button. The slider
// goes back to 0, and the placeholder is shown and raised over the player surface again.
void PreviewPanel::stopPreview()
{
    RunGuarded([this] {
        m_playButton->setChecked(false);
        m_pauseButton->setChecked(false);
        if (m_player)
            m_player->Stop(true);
        m_videoTrackBar->setValue(0);
        m_panPreview->update();
        m_panPlayerArea->show();
        m_panPlayerArea->raise();
        m_lblPlayTime->setText(FormatDuration(m_duration) + QStringLiteral(" / ") + FormatDuration(m_duration));
        return true;
    });
}

// From here until seekToTrackBar clears the flag, onPreviewPosition leaves the slider alone, so
// playback does not pull it from under the pointer.
void PreviewPanel::beginSeekDrag() { m_seekDragging = true; }

void PreviewPanel::seekToTrackBar()
{
    // While the button is held the change may still be going on, so neither the player nor
    // m_seekDragging is touched.
    if (IsPrimaryMouseButtonDown())
        return;
    RunGuarded([this] {
        // With a duration of 60000 and the slider at 250 the target is 60000 * 250 / 1000 = 15000.
        // Multiplying first keeps the fraction that 250 / 1000 would lose in whole numbers, and 64
        // bits leave room for the product.
        const std::int64_t target = m_duration * static_cast<std::int64_t>(m_videoTrackBar->value()) / 1000;
        if (m_player)
            m_player->Seek(target, 0, false);
        return true;
    });
    // Cleared after the seek, so positions reported during it cannot move the slider back to the
    // old place.
    m_seekDragging = false;
}

void PreviewPanel::setPreviewVolume()
{
    if (m_player)
        m_player->SetAudioVolume(m_volumeTrackBar->value());
}

// Hands the player the size of the surface it draws on and keeps the duration for seeking. The
// size goes back through the two pointers, so this has to run directly inside Open; either pointer
// may be null.
void PreviewPanel::onPreviewOpened(qint64 duration, int, int, int* screenWidth, int* screenHeight)
{
    // Runs inside the player's Open: nothing may escape into the engine.
    RunGuarded([&] {
        QSize surface;
        if (m_screenControl)
            surface = m_screenControl->size();
        else if (QScreen* desktop = QGuiApplication::primaryScreen())
            surface = desktop->size();
        if (screenWidth)
            *screenWidth = surface.width();
        if (screenHeight)
            *screenHeight = surface.height();
        m_duration = duration;

        // The lists show what the job converts, which is the file played.
        emit fileOpened();
        return true;
    });
}

void PreviewPanel::onPreviewPosition(qint64 position)
{
    // The checks keep the division from meeting a zero duration and leave the slider to the user
    // while the mouse button is down. Position 15000 of 60000 gives 250, the reverse of
    // seekToTrackBar.
    if (position >= 0 && m_duration > 0 && !IsPrimaryMouseButtonDown() && !m_seekDragging)
        m_videoTrackBar->setValue(static_cast<int>(std::int64_t(position) * 1000 / m_duration));
    if (position > 0)
        m_lblPlayTime->setText(FormatDuration(position) + QStringLiteral(" / ") + FormatDuration(m_duration));
}

void PreviewPanel::onPreviewState(PlaybackState state)
{
    // Stored first, since playPreview looks at it to choose between resuming and opening.
    m_playerState = state;
    // The two buttons show what the player does, however the change came.
    if (state == psPlay || state == psResume || state == psPause) {
        m_playButton->setChecked(state != psPause);
        m_pauseButton->setChecked(state == psPause);
    }
    if (state == psEnd)
        stopPreview();
}

// ---------------------------------------------------------------- snapshots

void PreviewPanel::takeSnapshot()
{
    try {
        const QImage frame = m_player ? m_player->CurrentFrame() : QImage();
        if (frame.width() == 0)
            return; // nothing shown yet
        const Job* job = SelectedJob(m_currentJob(), m_model.jobs.jobs());
        if (!job || !QFileInfo(m_model.snapshotFolder).isDir())
            throw QmError(kSnapshotError());
        const bool jpeg = m_snapshotFormat == SnapshotFileFormat::JPEG;
        std::int32_t& counter = jpeg ? m_model.jpegSnapshotCount : m_model.bmpSnapshotCount;
        const QString ext = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
        auto pathFor = [&](std::int32_t n) {
            return m_model.snapshotFolder + QLatin1Char('/') + job->destinationTitle + QLatin1Char('_') +
                   QString::number(n) + ext;
        };
        // The numbers start again at 1 with every run: a snapshot of an earlier
        // run keeps its file and this one takes the next free number.
        std::int32_t n = counter;
        // If the counter is 1 and the files numbered 1 and 2 exist, n ends at 3. The limit keeps
        // ++n from overflowing.
        while (QFileInfo::exists(pathFor(n)) && n < std::numeric_limits<std::int32_t>::max())
            ++n;
        if (!WriteSnapshot(frame, pathFor(n), m_snapshotFormat))
            throw QmError(kSnapshotError());
        // Moved on only after a successful write, so a failed snapshot does not use up its number.
        counter = n + 1;
        showSnapshotSaved(pathFor(n));
    } catch (const std::exception&) {
        // Whatever std::exception ends the attempt, the user sees this one message and not the
        // exception's own text.
        ShowMessage(window(), QMessageBox::Critical, kSnapshotError(), QMessageBox::Ok);
    }
}

void PreviewPanel::openSnapshotFolder()
{
    // Only an existing folder is opened.
    ShellOpenFolder(m_model.snapshotFolder);
}

void PreviewPanel::changeSnapshotFolder()
{
    RunGuarded([this] {
        // The dialog is given the present folder to start from. Cancelling, or a choice that is
        // not an existing folder, leaves the workspace's folder as it was.
        m_snapshotFolderDialog.directory = m_model.snapshotFolder;
        if (m_snapshotFolderDialog.Execute(this) && QFileInfo(m_snapshotFolderDialog.directory).isDir())
            m_model.snapshotFolder = m_snapshotFolderDialog.directory;
        return true;
    });
}

// Checks the action too, so the menu agrees when this is called from code. The exclusive group
// unchecks the other format, and setChecked does not emit triggered, so the call does not come
// back here.
void PreviewPanel::useJpegSnapshots()
{
    m_snapshotFormat = SnapshotFileFormat::JPEG;
    m_jpegSnapshotAction->setChecked(true);
}

void PreviewPanel::useBmpSnapshots()
{
    m_snapshotFormat = SnapshotFileFormat::BMP;
    m_bmpSnapshotAction->setChecked(true);
}

void PreviewPanel::showPreviewHint(bool chosen)
{
    // The shipped picture asks for a file; once one is chosen, only Play is left to press.
    if (chosen)
        m_imgPlayerArea->setPixmap(m_readyPicture);
    else if (!m_idlePicture.isNull())
        m_imgPlayerArea->setPixmap(m_idlePicture);
    m_lblPreviewHint->setVisible(chosen);
}

void PreviewPanel::showSnapshotSaved(const QString& path)
{
    const QString text = tr("Snapshot saved to %1").arg(QDir::toNativeSeparators(path));
    // The button keeps the path as its tooltip, so it can be read again after the pop-up has gone
    // in 4000 milliseconds.
    m_snapshotButton->setToolTip(text);
    QToolTip::showText(m_snapshotButton->mapToGlobal(QPoint(0, m_snapshotButton->height())), text,
                       m_snapshotButton, QRect(), 4000);
}

// Gives the lists, sliders and buttons the same words as their first tooltips, as the player
// buttons have no caption of their own. The snapshot button's tooltip changes after a save, but
// the text passed here does not.
void PreviewPanel::setUpKeyboardAndNames()
{
    NameForReaders(m_cboVideo, tr("Video stream"));
    NameForReaders(m_cboAudio, tr("Audio stream"));
    NameForReaders(m_cboSubtitle, tr("Subtitles"));
    NameForReaders(m_videoTrackBar, tr("Position"));
    NameForReaders(m_playButton, tr("Play"));
    NameForReaders(m_pauseButton, tr("Pause"));
    NameForReaders(m_stopButton, tr("Stop"));
    NameForReaders(m_volumeTrackBar, tr("Volume"));
    NameForReaders(m_snapshotButton, tr("Snapshot"));
}
