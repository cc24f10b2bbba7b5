#include "app/MainWindow.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "model/JobListFile.h"
#include "model/OutputNames.h"
#include "app/FileAdder.h"
#include "platform/Common.h"
#include "app/FileTypes.h"
#include "ui/Glyphs.h"
#include "app/PanelParts.h"
#include "app/AboutWindow.h"
#include "app/ErrorWindow.h"
#include "app/EventsLogWindow.h"
#include "catalog/FormatSettingsWindow.h"
#include "catalog/ProfileChooser.h"
#include "convert/ProgressWindow.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "model/Workspace.h"
#include "app/Settings.h"
#include "ui/Skin.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"

#include "catalog/Catalog.h"
#include "engine/MediaEncoder.h"
#include "jobs/JobGrid.h"
#include "jobs/JobTableModel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QColor kAccent = kPanelAccent;
const QColor kInk = kPanelInk;

// The placeholder picture over the preview, kept in proportion at any size.
class PreviewPicture : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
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

// A picture that exists must load; one that does not exist is simply absent.
bool LoadPictureIfPresent(const QString& path, QPixmap& into)
{
    if (!QFileInfo::exists(path))
        return false;
    if (!into.load(path))
        throw QmError(QStringLiteral("The picture %1 cannot be read").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

// ---------------------------------------------------------------- dialogs

bool OpenDialog::Execute(QWidget* parent)
{
    FileDialogRequest r;
    r.Kind = FileDialogRequest::OpenFiles;
    r.Title = Title;
    r.Folder = InitialDir;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    const QStringList chosen = Dialogs().FileDialog(parent, r);
    if (chosen.isEmpty())
        return false;
    Files = chosen;
    return true;
}

bool FolderDialog::Execute(QWidget* parent)
{
    const QString chosen = SelectFolderDialog(parent, Title, Directory);
    if (chosen.isEmpty())
        return false;
    Directory = chosen;
    return true;
}

// ---------------------------------------------------------------- construction

MainWindow::MainWindow(Workspace& model, const QStringList& arguments, QWidget* parent)
    : QWidget(parent), Arguments(arguments), FModel(model)
{
    const CommandLine line = ParseCommandLine(arguments);
    SuiteArgument = line.suiteArgument;
    CommandLineFiles = line.files;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tarnwell Quorrel"));
    // Failures go to the error window unless someone else (a test) listens.
    if (!FModel.reporter.Error) {
        FReportsHere = true;
        FModel.reporter.Error = [this](const QString& message, const QString& mark) {
            if (FErrorWindow)
                FErrorWindow->report(message, mark);
            else
                qWarning("%s (%s)", qUtf8Printable(message), qUtf8Printable(mark));
        };
    }
    skinFrame = new SkinFrame(this,
                                        SkinFrame::MinimizeButton | SkinFrame::MaximizeButton |
                                            SkinFrame::RollUpButton | SkinFrame::CloseButton,
                                        Skin::MainWindow);
    BuildMenus();
    BuildControls();
    BindCommands();
    skinFrame->SetClientSize(721, 606);
    CreateEngineComponents();
    RunCreationStep();
    CreateSecondaryWindows();
    SetUpKeyboardAndNames();
}

MainWindow::~MainWindow()
{
    // Probes in flight end before the engine goes; nothing more reaches the window.
    if (FAdder) {
        FAdder->disconnect(this);
        delete FAdder;
        FAdder = nullptr;
    }
    DestroyEngineComponents();
    if (FReportsHere)
        FModel.reporter.Error = nullptr;
}

// Children of the main window shown as their own windows, so they are
// centred on it and released with it.
void MainWindow::CreateSecondaryWindows()
{
    FProfileChooser = new ProfileChooser(FModel, ProfileIcons, this);
    FProfileChooser->Host = this;
    FFormatSettingsWindow = new FormatSettingsWindow(FModel, this);
    FFormatSettingsWindow->Host = this;
    FTrimEditor = new TrimEditor(FModel, this);
    FTrimEditor->Host = this;
    FCropEditor = new CropEditor(FModel, this);
    FCropEditor->Host = this;
    FEventsLogWindow = new EventsLogWindow(FModel.events, this);
    FProgressWindow = new ProgressWindow(FModel, this);
    FProgressWindow->SetEncoder(Encoder);
    connect(FProgressWindow, &ProgressWindow::aboutToShutDown, this, [this] { SaveSettings(FModel, this); });
    connect(FProgressWindow, &ProgressWindow::runProgressChanged, this, &MainWindow::ShowRunBar);
    FAboutWindow = new AboutWindow(FModel, this);
    FFileInfoWindow = new FileInfoWindow(this);
    FErrorWindow = new ErrorWindow(FModel, this);
}

void MainWindow::BuildMenus()
{
    m_menus = new MainMenus(this);

    ListMenu = new QMenu(this);
    ListMenu->setObjectName(QStringLiteral("ListMenu"));
    listAddVideoFilesAction = AddItem(ListMenu, "listAddVideoFilesAction", QStringLiteral("Add Video Files..."));
    ListMenu->addSeparator();
    listCropVideoAction = AddItem(ListMenu, "listCropVideoAction", QStringLiteral("Crop Video..."));
    listClipVideoAction = AddItem(ListMenu, "listClipVideoAction", QStringLiteral("Clip Video..."));
    listFileInformationAction = AddItem(ListMenu, "listFileInformationAction", QStringLiteral("File Information"));
    ListMenu->addSeparator();
    listRemoveAction = AddItem(ListMenu, "listRemoveAction", QStringLiteral("Remove"));
    listClearAllAction = AddItem(ListMenu, "listClearAllAction", QStringLiteral("Clear All"));
    listRenameAction = AddItem(ListMenu, "listRenameAction", QStringLiteral("Rename"));
    ListMenu->addSeparator();
    listMoveUpAction = AddItem(ListMenu, "listMoveUpAction", QStringLiteral("Move Up"));
    listMoveDownAction = AddItem(ListMenu, "listMoveDownAction", QStringLiteral("Move Down"));

    snapshotMenu = new QMenu(this);
    snapshotMenu->setObjectName(QStringLiteral("snapshotMenu"));
    snapshotAction = AddItem(snapshotMenu, "snapshotAction", QStringLiteral("Snapshot"));
    openSnapshotFolderAction = AddItem(snapshotMenu, "openSnapshotFolderAction", QStringLiteral("Open Snapshot Folder"));
    changeSnapshotFolderAction = AddItem(snapshotMenu, "changeSnapshotFolderAction", QStringLiteral("Change Snapshot Folder"));
    snapshotFormatMenu = snapshotMenu->addMenu(QStringLiteral("Change Snapshot Format"));
    snapshotFormatMenu->setObjectName(QStringLiteral("snapshotFormatMenu"));
    SnapshotFormatGroup = new QActionGroup(this);
    SnapshotFormatGroup->setExclusive(true);
    jpegSnapshotAction = AddItem(snapshotFormatMenu, "jpegSnapshotAction", QStringLiteral("JPEG"));
    bmpSnapshotAction = AddItem(snapshotFormatMenu, "bmpSnapshotAction", QStringLiteral("BMP"));
    for (QAction* a : {jpegSnapshotAction, bmpSnapshotAction}) {
        a->setCheckable(true);
        SnapshotFormatGroup->addAction(a);
    }
    jpegSnapshotAction->setChecked(true);

    // The pop-up menu shows the same keys; its items answer them only while it is open.
    listAddVideoFilesAction->setShortcut(QKeySequence::Open);
    listRemoveAction->setShortcut(QKeySequence::Delete);
    listRenameAction->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* a : {listAddVideoFilesAction, listRemoveAction, listRenameAction})
        a->setShortcutContext(Qt::WidgetShortcut);
}

void MainWindow::BuildControls()
{
    // Layout: the command column beside the job grid on top; below them the
    // preview with its player controls beside the profile and output card.
    QWidget* client = skinFrame->Client();
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(m_menus->mainMenuBar());

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(8);
    clientLayout->addLayout(body, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    body->addLayout(top, 3);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(10);
    body->addLayout(lower, 2);

    // Command column.
    auto* column = new QWidget(client);
    column->setObjectName(QStringLiteral("CommandColumn"));
    column->setFixedWidth(150);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_outputPanel = new OutputPanel(client, column);
    AddButton = BigButton(column, "AddButton", QStringLiteral("Add video"), Glyph::Add, kAccent);
    EditButton = BigButton(column, "EditButton", QStringLiteral("Edit"), Glyph::Edit, kAccent);
    ClipButton = BigButton(column, "ClipButton", QStringLiteral("Trim"), Glyph::Trim, kAccent);
    for (QPushButton* b : {m_outputPanel->StartButton(), AddButton, EditButton, ClipButton})
        col->addWidget(b);
    col->addStretch(1);
    auto* streams = new QLabel(QStringLiteral("STREAMS"), column);
    streams->setProperty("sectionTitle", true);
    auto* streamLists = new QVBoxLayout;
    streamLists->setSpacing(3);
    col->addLayout(streamLists);
    streamLists->addWidget(streams);
    cboVideo = new QComboBox(column);
    cboAudio = new QComboBox(column);
    cboSubtitle = new QComboBox(column);
    const char* comboNames[] = {"cboVideo", "cboAudio", "cboSubtitle"};
    const char* comboTips[] = {"Video stream", "Audio stream", "Subtitles"};
    int i = 0;
    for (QComboBox* c : {cboVideo, cboAudio, cboSubtitle}) {
        c->setObjectName(QString::fromLatin1(comboNames[i]));
        c->setToolTip(QString::fromLatin1(comboTips[i]));
        c->setPlaceholderText(QString::fromLatin1(comboTips[i]));
        c->setEnabled(false);
        streamLists->addWidget(c);
        ++i;
    }
    top->addWidget(column);

    // The notebook whose second page holds the job grid.
    gridPages = new QStackedWidget(client);
    gridPages->setObjectName(QStringLiteral("gridPages"));
    gridPages->setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    blankPage = new QWidget(gridPages);
    blankPage->setObjectName(QStringLiteral("blankPage"));
    gridPage = new QWidget(gridPages);
    gridPage->setObjectName(QStringLiteral("gridPage"));
    gridPages->addWidget(blankPage);
    gridPages->addWidget(gridPage);
    gridPages->setCurrentIndex(1);
    auto* pageLayout = new QVBoxLayout(gridPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    sgList = new JobGrid(new JobTableModel(FModel.jobs, FModel.catalog, this), gridPage);
    sgList->setObjectName(QStringLiteral("sgList"));
    pageLayout->addWidget(sgList);
    BuildAddingBar(gridPage);
    pageLayout->addWidget(AddingBar);
    BuildRunBar(gridPage);
    pageLayout->addWidget(RunBar);
    edDestinationTitle = new QLineEdit(sgList->viewport());
    edDestinationTitle->setObjectName(QStringLiteral("edDestinationTitle"));
    edDestinationTitle->hide();
    lblTitleProblem = new QLabel(sgList->viewport());
    lblTitleProblem->setObjectName(QStringLiteral("lblTitleProblem"));
    lblTitleProblem->setTextFormat(Qt::PlainText);
    lblTitleProblem->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; color: #7a3b00; border: 1px solid #d9a441; padding: 2px 4px; }"));
    lblTitleProblem->hide();
    GettingStartedPanel = new QWidget(gridPage);
    GettingStartedPanel->setObjectName(QStringLiteral("GettingStartedPanel"));
    GettingStartedPanel->setAttribute(Qt::WA_StyledBackground, true);
    auto* gsLayout = new QVBoxLayout(GettingStartedPanel);
    gsLayout->setContentsMargins(1, 1, 1, 1);
    GettingStartedImage = new FittedPicture(GettingStartedPanel);
    GettingStartedImage->setObjectName(QStringLiteral("GettingStartedImage"));
    GettingStartedImage->setAlignment(Qt::AlignCenter);
    gsLayout->addWidget(GettingStartedImage);
    GettingStartedPanel->raise();
    gridPage->installEventFilter(this);
    top->addWidget(gridPages, 1);

    // Preview with its controls.
    auto* previewBox = new QWidget(client);
    previewBox->setObjectName(QStringLiteral("PreviewBox"));
    previewBox->setMinimumWidth(242);
    auto* previewColumn = new QVBoxLayout(previewBox);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(5);
    auto* header = new QHBoxLayout;
    lblPreview = Named(new QLabel(QStringLiteral("Preview:"), previewBox), "lblPreview");
    lblPlayTime = Named(new QLabel(QStringLiteral("00:00:00 / 00:00:00"), previewBox), "lblPlayTime");
    lblPlayTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(lblPreview);
    header->addStretch(1);
    header->addWidget(lblPlayTime);
    previewColumn->addLayout(header);

    PreviewFrame = new QWidget(previewBox);
    PreviewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    PreviewFrame->setAttribute(Qt::WA_StyledBackground, true);
    // The preview grows with the window; the player fits its picture inside.
    PreviewFrame->setMinimumSize(242, 182);
    PreviewFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* previewStack = new QStackedLayout(PreviewFrame);
    previewStack->setStackingMode(QStackedLayout::StackAll);
    previewStack->setContentsMargins(1, 1, 1, 1);
    panPreview = new QWidget(PreviewFrame);
    panPreview->setObjectName(QStringLiteral("panPreview"));
    panPreview->setAttribute(Qt::WA_StyledBackground, true);
    panPreview->setAutoFillBackground(true);
    QPalette black = panPreview->palette();
    black.setColor(QPalette::Window, Qt::black);
    panPreview->setPalette(black);
    panPlayerArea = new QWidget(PreviewFrame);
    panPlayerArea->setObjectName(QStringLiteral("panPlayerArea"));
    auto* areaLayout = new QVBoxLayout(panPlayerArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    imgPlayerArea = Named(new PreviewPicture(panPlayerArea), "imgPlayerArea");
    FReadyPreviewPicture = PreviewPlaceholderPicture(480, 360);
    imgPlayerArea->setPixmap(FReadyPreviewPicture);
    areaLayout->addWidget(imgPlayerArea);
    auto* hintLayout = new QVBoxLayout(imgPlayerArea);
    hintLayout->addStretch(3);
    lblPreviewHint = Named(new QLabel(QStringLiteral("Press Play"), imgPlayerArea), "lblPreviewHint");
    lblPreviewHint->setAlignment(Qt::AlignCenter);
    lblPreviewHint->setStyleSheet(QStringLiteral("color: #e8ecf2; background: transparent; font-weight: bold;"));
    lblPreviewHint->hide();
    hintLayout->addWidget(lblPreviewHint);
    hintLayout->addStretch(1);
    previewStack->addWidget(panPreview);
    previewStack->addWidget(panPlayerArea);
    panPlayerArea->raise();
    previewColumn->addWidget(PreviewFrame);

    auto* playerBar = new QWidget(previewBox);
    playerBar->setObjectName(QStringLiteral("PlayerBar"));
    playerBar->setAttribute(Qt::WA_StyledBackground, true);
    auto* barRows = new QVBoxLayout(playerBar);
    barRows->setContentsMargins(6, 3, 6, 4);
    barRows->setSpacing(2);
    VideoTrackBar = new QSlider(Qt::Horizontal, playerBar);
    VideoTrackBar->setObjectName(QStringLiteral("VideoTrackBar"));
    VideoTrackBar->setRange(0, 1000);
    VideoTrackBar->setValue(0);
    VideoTrackBar->setPageStep(50);
    VideoTrackBar->setToolTip(QStringLiteral("Position"));
    barRows->addWidget(VideoTrackBar);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    barRows->addLayout(bar);
    PlayButton = PlayerButton(playerBar, "PlayButton", Glyph::Play, QStringLiteral("Play"));
    PauseButton = PlayerButton(playerBar, "PauseButton", Glyph::Pause, QStringLiteral("Pause"));
    StopButton = PlayerButton(playerBar, "StopButton", Glyph::Stop, QStringLiteral("Stop"));
    PlayButton->setCheckable(true);
    PauseButton->setCheckable(true);
    bar->addWidget(PlayButton);
    bar->addWidget(PauseButton);
    bar->addWidget(StopButton);
    bar->addStretch(1);
    auto* volumeIcon = new QLabel(playerBar);
    volumeIcon->setPixmap(GlyphPixmap(Glyph::Volume, kInk, 14));
    bar->addWidget(volumeIcon);
    VolumeTrackBar = new QSlider(Qt::Horizontal, playerBar);
    VolumeTrackBar->setObjectName(QStringLiteral("VolumeTrackBar"));
    VolumeTrackBar->setRange(0, 128);
    VolumeTrackBar->setValue(128);
    VolumeTrackBar->setFixedWidth(50);
    VolumeTrackBar->setToolTip(QStringLiteral("Volume"));
    bar->addWidget(VolumeTrackBar);
    bar->addSpacing(4);
    snapshotButton = new QToolButton(playerBar);
    snapshotButton->setObjectName(QStringLiteral("snapshotButton"));
    snapshotButton->setIcon(GlyphIcon(Glyph::Snapshot, kInk, 16));
    snapshotButton->setIconSize(QSize(16, 16));
    snapshotButton->setToolTip(QStringLiteral("Snapshot"));
    snapshotButton->setPopupMode(QToolButton::MenuButtonPopup);
    snapshotButton->setMenu(snapshotMenu);
    snapshotButton->setFixedHeight(26);
    bar->addWidget(snapshotButton);
    previewColumn->addWidget(playerBar);
    lower->addWidget(previewBox, 1);

    lower->addWidget(m_outputPanel, 1);

    // Commands that need a job start disabled; the job list enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{EditButton, ClipButton})
        w->setEnabled(false);
    snapshotAction->setEnabled(false);
}

void MainWindow::BindCommands()
{
    auto on = [this](QAction* a, void (MainWindow::*handler)()) { connect(a, &QAction::triggered, this, handler); };
    auto click = [this](QAbstractButton* b, void (MainWindow::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };

    click(m_outputPanel->StartButton(), &MainWindow::startConversion);
    on(m_menus->startConversionAction(), &MainWindow::startConversion);
    click(AddButton, &MainWindow::addVideoFiles);
    on(m_menus->addVideoFilesAction(), &MainWindow::addVideoFiles);
    on(listAddVideoFilesAction, &MainWindow::addVideoFiles);
    on(m_menus->addFolderAction(), &MainWindow::addFolder);
    on(m_menus->openListAction(), &MainWindow::openList);
    on(m_menus->saveListAsAction(), &MainWindow::saveListAs);
    click(EditButton, &MainWindow::openCropEditor);
    on(m_menus->cropVideoAction(), &MainWindow::openCropEditor);
    on(listCropVideoAction, &MainWindow::openCropEditor);
    click(ClipButton, &MainWindow::openTrimEditor);
    on(m_menus->clipVideoAction(), &MainWindow::openTrimEditor);
    on(listClipVideoAction, &MainWindow::openTrimEditor);
    on(m_menus->removeAction(), &MainWindow::removeJob);
    on(listRemoveAction, &MainWindow::removeJob);
    on(m_menus->clearAllAction(), &MainWindow::clearJobs);
    on(listClearAllAction, &MainWindow::clearJobs);
    on(m_menus->newListAction(), &MainWindow::clearJobs);
    on(m_menus->renameAction(), &MainWindow::renameJob);
    on(listRenameAction, &MainWindow::renameJob);
    on(m_menus->moveUpAction(), &MainWindow::moveJobUp);
    on(listMoveUpAction, &MainWindow::moveJobUp);
    on(m_menus->moveDownAction(), &MainWindow::moveJobDown);
    on(listMoveDownAction, &MainWindow::moveJobDown);
    on(m_menus->fileInformationAction(), &MainWindow::showFileInformation);
    on(listFileInformationAction, &MainWindow::showFileInformation);
    on(m_menus->exitAction(), &MainWindow::exitProgram);
    on(m_menus->EventsLogMenuItem(), &MainWindow::switchConverter);
    on(m_menus->onlineGuideAction(), &MainWindow::openOnlineGuide);
    on(m_menus->supportAction(), &MainWindow::openSupportPage);
    on(m_menus->aboutAction(), &MainWindow::showAbout);

    click(PlayButton, &MainWindow::playPreview);
    click(PauseButton, &MainWindow::pausePreview);
    click(StopButton, &MainWindow::stopPreview);
    connect(snapshotButton, &QToolButton::clicked, this, &MainWindow::takeSnapshot);
    on(snapshotAction, &MainWindow::takeSnapshot);
    on(openSnapshotFolderAction, &MainWindow::openSnapshotFolder);
    on(changeSnapshotFolderAction, &MainWindow::changeSnapshotFolder);
    on(jpegSnapshotAction, &MainWindow::useJpegSnapshots);
    on(bmpSnapshotAction, &MainWindow::useBmpSnapshots);
    connect(VideoTrackBar, &QSlider::sliderPressed, this, &MainWindow::beginSeekDrag);
    connect(VideoTrackBar, &QSlider::sliderReleased, this, &MainWindow::seekToTrackBar);
    // Keyboard and page steps end a change at once; the value is set after
    // actionTriggered, so the handler runs on the next turn of the loop.
    connect(VideoTrackBar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &MainWindow::seekToTrackBar);
    });
    connect(VolumeTrackBar, &QSlider::valueChanged, this, &MainWindow::setPreviewVolume);

    connect(m_outputPanel->chApplyToAll(), &QCheckBox::clicked, this, &MainWindow::applyFormatToAllJobs);
    // The merge choice belongs to the list and is kept with it.
    connect(m_outputPanel->chMerge(), &QCheckBox::toggled, &FModel.jobs, &JobList::setMergeToOneFile);
    connect(&FModel.jobs, &JobList::mergeChanged, m_outputPanel->chMerge(), &QCheckBox::setChecked);
    click(m_outputPanel->FindTargetButton(), &MainWindow::chooseOutputFolder);
    click(m_outputPanel->SettingsButton(), &MainWindow::showFormatSettings);
    connect(m_outputPanel, &OutputPanel::profileFieldOpened, this, [this] { openProfileChooser(nullptr); });

    connect(sgList, &QAbstractItemView::clicked, this, [this] { onJobGridClicked(); });
    connect(sgList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.row() != previous.row())
                    onJobGridClicked();
                UpdatePreviewHint();
            });
    connect(cboAudio, &QComboBox::activated, this, &MainWindow::chooseSoundTrack);
    connect(m_outputPanel->chAllSoundTracks(), &QCheckBox::toggled, this, &MainWindow::takeAllSoundTracks);
    connect(cboSubtitle, &QComboBox::activated, this, &MainWindow::chooseBurnedSubtitle);
    connect(&FModel.jobs, &JobList::jobChanged, this, &MainWindow::onJobStreamsChanged);
    connect(&FModel.jobs, &JobList::listReset, this, &MainWindow::ShowJobStreams);
    connect(&FModel.jobs, &JobList::jobRemoved, this, &MainWindow::ShowJobStreams);
    connect(sgList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ListMenu->popup(sgList->viewport()->mapToGlobal(pos)); });
    sgList->viewport()->installEventFilter(this);
    edDestinationTitle->installEventFilter(this);

    connect(m_menus->playPauseAction(), &QAction::triggered, this, [this] {
        // A focused button or box keeps Space for itself.
        if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); b && b->window() == window()) {
            b->animateClick();
            return;
        }
        if (PlayButton->isChecked())
            pausePreview();
        else
            playPreview();
    });
    SetUpJobGrid();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == gridPage && t == QEvent::Resize) {
        GettingStartedPanel->setGeometry(sgList->geometry());
    } else if (watched == sgList->viewport() && t == QEvent::MouseButtonPress) {
        onJobGridPressed(static_cast<QMouseEvent*>(event));
    } else if (watched == edDestinationTitle) {
        if (t == QEvent::FocusOut && edDestinationTitle->isVisible())
            finishTitleEdit();
        else if (t == QEvent::KeyPress) {
            // The handler accepts a key to swallow it.
            event->ignore();
            onTitleEditorKey(static_cast<QKeyEvent*>(event));
            if (event->isAccepted())
                return true;
            event->accept();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- creation step

void MainWindow::RunCreationStep()
{
    const bool done = RunGuarded([this] {
        // 1. Without an argument there is no launcher to switch back to: the
        //    suite menu becomes the tools menu with the events log.
        if (FirstArgument().isEmpty()) {
            m_menus->useToolsMenu();
            disconnect(m_menus->EventsLogMenuItem(), &QAction::triggered, this, &MainWindow::switchConverter);
            connect(m_menus->EventsLogMenuItem(), &QAction::triggered, this, &MainWindow::showEventsLog);
        }
        // 2.
        QApplication::setApplicationDisplayName(QStringLiteral("Tarnwell Quorrel"));
        // 3.
        WorkFolders& folders = FModel.folders;
        folders = WorkFolders::forProgram(folders.Program);
        // 4.
        folders.Videos = GetSpecialFolder(CSIDL_MYVIDEO);
        dlgopen.InitialDir = folders.Videos;
        // 5.
        FModel.events.reportHistory() = QStringList{QStringLiteral("FFLOGGER HISTORY:")};
        // 6. The grid's start-up widths; a caption wider than its column's
        //    start-up width in the skin's font widens it.
        sgList->resetColumnWidths();
        // 7.
        QPixmap gs;
        if (LoadPictureIfPresent(folders.Profiles + QStringLiteral("/gs.bmp"), gs))
            GettingStartedImage->setPixmap(gs);
        else
            GettingStartedPanel->hide();
        // 8.
        QPixmap preview;
        if (LoadPictureIfPresent(folders.CommonData + QStringLiteral("/preview.bmp"), preview)) {
            FIdlePreviewPicture = preview;
            imgPlayerArea->setPixmap(preview);
        } else
            panPlayerArea->hide();
        // 9.
        LoadProfileIcons(folders.Profiles + QStringLiteral("/Icons"), ProfileIcons);
        // 10.
        FModel.jpegSnapshotCount = 1;
        FModel.bmpSnapshotCount = 1;
        // 11.
        FModel.openDialogFilter = BuildOpenDialogFilter();
        dlgopen.Filter = FModel.openDialogFilter;
        return true;
    });
    CreationFailed = !done;
}

void MainWindow::LoadCatalogueAndSettings()
{
    if (CreationFailed)
        return;
    const bool done = RunGuarded([this] {
        LoadProfiles(FModel);    // 12.
        LoadFormats(FModel);     // 13.
        PrepareWorkFolders();    // 14.
        LoadSettings(FModel, this); // 15.
        LinkFormatsToProfiles(FModel, [this] { showCurrentProfile(); }); // 16.
        LoadUserPresets(FModel, this);
        m_outputPanel->lblProfile()->update();    // 17.
        RestoreSavedJobList();
        LoadMediaLibrariesAtStartup(); // 18.
        return true;
    });
    CreationFailed = !done;
    // Files named on the command line join once the window is up.
    if (!CreationFailed && !CommandLineFiles.isEmpty())
        QMetaObject::invokeMethod(this, [this] { OpenFiles(CommandLineFiles); }, Qt::QueuedConnection);
}

void MainWindow::RestoreSavedJobList()
{
    const QString path = FModel.folders.jobListFile();
    if (path.isEmpty() || FJobListKeeper)
        return;
    RestoreJobList(FModel, path);
    if (!FModel.jobs.isEmpty())
        ShowJobRows();
    FJobListKeeper = new JobListKeeper(FModel, path, this);
}

void MainWindow::PrepareWorkFolders()
{
    WorkFolders& folders = FModel.folders;
    folders.prepareUserFolders();
    if (folders.Documents.isEmpty())
        return;
    if (QFileInfo(folders.DefaultSnapshot).isDir())
        FModel.snapshotFolder = folders.DefaultSnapshot;
    if (QFileInfo(folders.DefaultOutput).isDir())
        m_outputPanel->edDestinationFolder()->setText(folders.DefaultOutput);
}

// ---------------------------------------------------------------- closing

void MainWindow::exitProgram() { close(); }

void MainWindow::endOnSignal()
{
    if (Encoder && Encoder->Running()) {
        Encoder->Stop(true);
        FModel.logAction(QStringLiteral("Conversion stopped: the program was asked to end."));
    }
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!FClosing) {
        FClosing = true;
        cancelAdding();
        RunGuarded([this] {
            stopPreview();
            return true;
        });
        if (FJobListKeeper)
            FJobListKeeper->flush();
        // Settings that were never read are not stored over the user's own.
        if (SettingsLoaded)
            RunGuarded([this] {
                SaveSettings(FModel, this);
                return true;
            });
    }
    event->accept();
}

void MainWindow::UpdatePreviewHint()
{
    if (!lblPreviewHint)
        return;
    // The shipped picture asks for a file; once one is chosen, only Play is left to press.
    const bool chosen = CurrentJobIndex() >= 0;
    if (chosen)
        imgPlayerArea->setPixmap(FReadyPreviewPicture);
    else if (!chosen && !FIdlePreviewPicture.isNull())
        imgPlayerArea->setPixmap(FIdlePreviewPicture);
    lblPreviewHint->setVisible(chosen);
    ShowJobStreams(); // each job shows its own choice
}

void MainWindow::ShowSnapshotSaved(const QString& path)
{
    const QString text = QStringLiteral("Snapshot saved to %1").arg(QDir::toNativeSeparators(path));
    snapshotButton->setToolTip(text);
    QToolTip::showText(snapshotButton->mapToGlobal(QPoint(0, snapshotButton->height())), text,
                       snapshotButton, QRect(), 4000);
}

QMessageBox::StandardButton MainWindow::SkinMessage(const QString& text, QMessageBox::Icon icon,
                                                   QMessageBox::StandardButtons buttons)
{
    return ShowMessage(this, icon, text, buttons);
}

// ---------------------------------------------------------------- host calls

int MainWindow::selectedJobIndex() const { return sgList ? sgList->currentJob() : -1; }

bool MainWindow::appliesToAllJobs() const { return m_outputPanel->chApplyToAll()->isChecked(); }

void MainWindow::showCurrentProfile()
{
    const CatalogChoices& c = FModel.catalog.choices();
    ShowProfileOn(FModel.catalog, ProfileIcons, m_outputPanel->lblProfile(), m_outputPanel->imgProfileIcon(), c.CurrentProfile, c.CurrentFormat);
}

void MainWindow::updateAllJobEstimates()
{
    FModel.jobs.updateEstimates(FModel.catalog);
    sgList->viewport()->update();
}

void MainWindow::repaintJobGrid() { sgList->viewport()->update(); }

int MainWindow::previewVolume() const { return VolumeTrackBar ? VolumeTrackBar->value() : -1; }

MediaDecoder* MainWindow::probingDecoder() { return Encoder ? &Encoder->Decoder : nullptr; }

void MainWindow::showWarning(const QString& text) { SkinMessage(text, QMessageBox::Warning); }

void MainWindow::activateHost() { activateWindow(); }
