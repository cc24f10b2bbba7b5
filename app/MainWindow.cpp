#include "app/MainWindow.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "model/JobListFile.h"
#include "model/OutputNames.h"
#include "app/FileAdder.h"
#include "platform/Common.h"
#include "app/FileTypes.h"
#include "ui/Glyphs.h"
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

const QColor kAccent(0x2f, 0x6f, 0xed);
const QColor kInk(0x3b, 0x43, 0x50);

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QPushButton* BigButton(QWidget* parent, const char* name, const QString& caption, Glyph glyph, const QColor& color)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("bigButton", true);
    b->setIcon(GlyphIcon(glyph, color, 22));
    b->setIconSize(QSize(22, 22));
    b->setMinimumHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* PlayerButton(QWidget* parent, const char* name, Glyph glyph, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("playerButton", true);
    b->setIcon(GlyphIcon(glyph, kInk, 14));
    b->setIconSize(QSize(14, 14));
    b->setFixedSize(30, 26);
    b->setToolTip(tip);
    return b;
}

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

QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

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
    mainMenuBar = new QMenuBar(this);
    mainMenuBar->setObjectName(QStringLiteral("mainMenuBar"));
    mainMenuBar->setNativeMenuBar(false);

    fileMenu = mainMenuBar->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    newListAction = AddItem(fileMenu, "newListAction", QStringLiteral("New list"));
    addVideoFilesAction = AddItem(fileMenu, "addVideoFilesAction", QStringLiteral("Add video files"));
    addFolderAction = AddItem(fileMenu, "addFolderAction", QStringLiteral("Add folder..."));
    openListAction = AddItem(fileMenu, "openListAction", QStringLiteral("Open list..."));
    saveListAsAction = AddItem(fileMenu, "saveListAsAction", QStringLiteral("Save list as..."));
    startConversionAction = AddItem(fileMenu, "startConversionAction", QStringLiteral("Start Conversion"));
    fileInformationAction = AddItem(fileMenu, "fileInformationAction", QStringLiteral("File Information"));
    fileMenu->addSeparator();
    exitAction = AddItem(fileMenu, "exitAction", QStringLiteral("Exit"));

    editMenu = mainMenuBar->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("editMenu"));
    cropVideoAction = AddItem(editMenu, "cropVideoAction", QStringLiteral("Crop Video..."));
    clipVideoAction = AddItem(editMenu, "clipVideoAction", QStringLiteral("Clip Video..."));
    editMenu->addSeparator();
    removeAction = AddItem(editMenu, "removeAction", QStringLiteral("Remove"));
    clearAllAction = AddItem(editMenu, "clearAllAction", QStringLiteral("Clear All"));
    renameAction = AddItem(editMenu, "renameAction", QStringLiteral("Rename"));
    editMenu->addSeparator();
    moveUpAction = AddItem(editMenu, "moveUpAction", QStringLiteral("Move Up"));
    moveDownAction = AddItem(editMenu, "moveDownAction", QStringLiteral("Move Down"));

    ToolsMenuItem = mainMenuBar->addMenu(QStringLiteral("Suite"));
    ToolsMenuItem->setObjectName(QStringLiteral("ToolsMenuItem"));
    EventsLogMenuItem = AddItem(ToolsMenuItem, "EventsLogMenuItem", QStringLiteral("Switch Converter"));

    helpMenu = mainMenuBar->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    onlineGuideAction = AddItem(helpMenu, "onlineGuideAction", QStringLiteral("Online Guide"));
    helpMenu->addSeparator();
    supportAction = AddItem(helpMenu, "supportAction", QStringLiteral("Support"));
    helpMenu->addSeparator();
    aboutAction = AddItem(helpMenu, "aboutAction", QStringLiteral("About"));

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

    // Keys for the commonest commands; the menus show them beside their items.
    addVideoFilesAction->setShortcut(QKeySequence::Open);
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    removeAction->setShortcut(QKeySequence::Delete);
    renameAction->setShortcut(QKeySequence(Qt::Key_F2));
    // The pop-up menu shows the same keys; its items answer them only while it is open.
    listAddVideoFilesAction->setShortcut(QKeySequence::Open);
    listRemoveAction->setShortcut(QKeySequence::Delete);
    listRenameAction->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* a : {listAddVideoFilesAction, listRemoveAction, listRenameAction})
        a->setShortcutContext(Qt::WidgetShortcut);
    playPauseAction = new QAction(QStringLiteral("Play/Pause"), this);
    playPauseAction->setObjectName(QStringLiteral("playPauseAction"));
    playPauseAction->setShortcut(QKeySequence(Qt::Key_Space));
    addAction(playPauseAction);
}

void MainWindow::BuildControls()
{
    // Layout: the command column beside the job grid on top; below them the
    // preview with its player controls beside the profile and output card.
    QWidget* client = skinFrame->Client();
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(mainMenuBar);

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
    StartButton = BigButton(column, "StartButton", QStringLiteral("Start"), Glyph::Start, Qt::white);
    AddButton = BigButton(column, "AddButton", QStringLiteral("Add video"), Glyph::Add, kAccent);
    EditButton = BigButton(column, "EditButton", QStringLiteral("Edit"), Glyph::Edit, kAccent);
    ClipButton = BigButton(column, "ClipButton", QStringLiteral("Trim"), Glyph::Trim, kAccent);
    for (QPushButton* b : {StartButton, AddButton, EditButton, ClipButton})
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

    // Profile field, output folder and the two check boxes.
    BottomPanel = new QWidget(client);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setAttribute(Qt::WA_StyledBackground, true);
    BottomPanel->setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    auto* card = new QVBoxLayout(BottomPanel);
    card->setContentsMargins(14, 12, 14, 12);
    card->setSpacing(5);
    lblProfileCaption = Named(new QLabel(QStringLiteral("Profile:"), BottomPanel), "lblProfileCaption");
    lblOutputCaption = Named(new QLabel(QStringLiteral("Output:"), BottomPanel), "lblOutputCaption");
    for (QLabel* l : {lblProfileCaption, lblOutputCaption})
        l->setProperty("fieldCaption", true);

    const int fieldW = 284, fieldH = 26;
    profileFieldPicture = ProfileFieldPicture(fieldW, fieldH, false);
    profileFieldHotPicture = ProfileFieldPicture(fieldW, fieldH, true);
    profileArrowPicture = ProfileArrowPicture(16, fieldH, false);
    profileArrowHotPicture = ProfileArrowPicture(16, fieldH, true);
    imgProfileField = Named(new QLabel(BottomPanel), "imgProfileField");
    imgProfileField->setFixedSize(fieldW, fieldH);
    imgProfileField->setPixmap(profileFieldPicture);
    imgProfileField->setCursor(Qt::PointingHandCursor);
    imgProfileIcon = Named(new QLabel(imgProfileField), "imgProfileIcon");
    imgProfileIcon->setGeometry(6, (fieldH - 19) / 2, 16, 19);
    imgProfileIcon->setAlignment(Qt::AlignCenter);
    lblProfile = Named(new QLabel(QStringLiteral("Some profile"), imgProfileField), "lblProfile");
    lblProfile->setGeometry(28, 0, fieldW - 28 - 22, fieldH);
    lblProfile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imgProfileButton = Named(new QLabel(imgProfileField), "imgProfileButton");
    imgProfileButton->setGeometry(fieldW - 20, 0, 16, fieldH);
    imgProfileButton->setPixmap(profileArrowPicture);
    for (QLabel* l : {imgProfileField, imgProfileIcon, lblProfile, imgProfileButton}) {
        l->setAttribute(Qt::WA_Hover, true);
        l->installEventFilter(this);
    }

    SettingsButton = new QPushButton(QStringLiteral("Settings..."), BottomPanel);
    SettingsButton->setObjectName(QStringLiteral("SettingsButton"));
    SettingsButton->setIcon(GlyphIcon(Glyph::Settings, kInk, 14));
    edDestinationFolder = new QLineEdit(BottomPanel);
    edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
    edDestinationFolder->setMinimumHeight(26);
    // A long path shows its beginning, not its cut-off tail, until the user edits it.
    connect(edDestinationFolder, &QLineEdit::textChanged, edDestinationFolder, [this] {
        if (!edDestinationFolder->hasFocus())
            edDestinationFolder->setCursorPosition(0);
    });
    FindTargetButton = new QPushButton(QStringLiteral("Find target"), BottomPanel);
    FindTargetButton->setObjectName(QStringLiteral("FindTargetButton"));
    FindTargetButton->setIcon(GlyphIcon(Glyph::Folder, kInk, 14));
    for (QPushButton* b : {SettingsButton, FindTargetButton})
        b->setFixedWidth(112);
    lblOutputNames = Named(new QLabel(QStringLiteral("Output names:"), BottomPanel), "lblOutputNames");
    edOutputNames = new QLineEdit(kDefaultOutputNamePattern, BottomPanel);
    edOutputNames->setObjectName(QStringLiteral("edOutputNames"));
    edOutputNames->setMinimumHeight(26);
    edOutputNames->setToolTip(QStringLiteral(
        "How each output file is named: {name} (the job's Destination File), {profile}, {format}, "
        "{width}x{height} (the output picture's size; nothing for sound), {date} (the day of the run) and "
        "{n} (the job's place in the run). Outputs named alike are numbered \"NAME (2)\"."));
    lblOutputNames->setToolTip(edOutputNames->toolTip());
    lblOutputNamesProblem = Named(new QLabel(BottomPanel), "lblOutputNamesProblem");
    lblOutputNamesProblem->setTextFormat(Qt::PlainText);
    lblOutputNamesProblem->setWordWrap(true);
    lblOutputNamesProblem->setStyleSheet(QStringLiteral("QLabel { color: #b03020; }"));
    lblOutputNamesProblem->hide();
    connect(edOutputNames, &QLineEdit::textChanged, lblOutputNamesProblem, [this](const QString& pattern) {
        const QString problem = OutputNamePatternProblem(pattern);
        lblOutputNamesProblem->setText(problem);
        lblOutputNamesProblem->setVisible(!problem.isEmpty());
    });
    chApplyToAll = new QCheckBox(QStringLiteral("Apply to all"), BottomPanel);
    chApplyToAll->setObjectName(QStringLiteral("chApplyToAll"));
    chApplyToAll->setChecked(true);
    chMerge = new QCheckBox(QStringLiteral("Merge to one file"), BottomPanel);
    chMerge->setObjectName(QStringLiteral("chMerge"));
    chMerge->setChecked(false);
    lblFilesAtOnce = Named(new QLabel(QStringLiteral("Files at once:"), BottomPanel), "lblFilesAtOnce");
    cbFilesAtOnce = new QComboBox(BottomPanel);
    cbFilesAtOnce->setObjectName(QStringLiteral("cbFilesAtOnce"));
    cbFilesAtOnce->addItem(QStringLiteral("Automatic"), 0);
    // Up to one per core, and 2 even on one core (for trying it out).
    const int most = std::clamp(QThread::idealThreadCount(), 2, 16);
    for (int n = 1; n <= most; ++n)
        cbFilesAtOnce->addItem(QString::number(n), n);
    cbFilesAtOnce->setToolTip(
        QStringLiteral("How many files convert at the same time. Automatic: one per core for sound and for video "
                       "encoders that use one core; files for x264, x265, VP8, VP9 or AV1 one at a time unless "
                       "cores are idle. A merge is always one file. Applies from the next conversion."));
    lblFilesAtOnce->setToolTip(cbFilesAtOnce->toolTip());

    card->addWidget(lblProfileCaption);
    auto* profileRow = new QHBoxLayout;
    profileRow->setSpacing(8);
    profileRow->addWidget(imgProfileField, 1);
    profileRow->addStretch(0);
    profileRow->addWidget(SettingsButton);
    card->addLayout(profileRow);
    // Beside "Apply to all": the current job's sound choice as its format's
    // container allows (the STREAMS list picks the track).
    chAllSoundTracks = new QCheckBox(QStringLiteral("All sound tracks"), BottomPanel);
    chAllSoundTracks->setObjectName(QStringLiteral("chAllSoundTracks"));
    chAllSoundTracks->setEnabled(false);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(chApplyToAll);
    choiceRow->addStretch(1);
    choiceRow->addWidget(chAllSoundTracks);
    card->addLayout(choiceRow);
    card->addSpacing(8);
    card->addWidget(lblOutputCaption);
    auto* outputRow = new QHBoxLayout;
    outputRow->setSpacing(8);
    outputRow->addWidget(edDestinationFolder, 1);
    outputRow->addWidget(FindTargetButton);
    card->addLayout(outputRow);
    auto* namesRow = new QHBoxLayout;
    namesRow->setSpacing(8);
    namesRow->addWidget(lblOutputNames);
    namesRow->addWidget(edOutputNames, 1);
    card->addLayout(namesRow);
    card->addWidget(lblOutputNamesProblem);
    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(8);
    runRow->addWidget(chMerge);
    runRow->addStretch(1);
    runRow->addWidget(lblFilesAtOnce);
    runRow->addWidget(cbFilesAtOnce);
    card->addLayout(runRow);
    card->addStretch(1);
    lower->addWidget(BottomPanel, 1);

    // Commands that need a job start disabled; the job list enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{EditButton, ClipButton, SettingsButton})
        w->setEnabled(false);
    for (QAction* a : {startConversionAction, fileInformationAction, cropVideoAction, clipVideoAction, removeAction, clearAllAction, renameAction, moveUpAction,
                       moveDownAction, snapshotAction})
        a->setEnabled(false);
}

void MainWindow::BindCommands()
{
    auto on = [this](QAction* a, void (MainWindow::*handler)()) { connect(a, &QAction::triggered, this, handler); };
    auto click = [this](QAbstractButton* b, void (MainWindow::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };

    click(StartButton, &MainWindow::startConversion);
    on(startConversionAction, &MainWindow::startConversion);
    click(AddButton, &MainWindow::addVideoFiles);
    on(addVideoFilesAction, &MainWindow::addVideoFiles);
    on(listAddVideoFilesAction, &MainWindow::addVideoFiles);
    on(addFolderAction, &MainWindow::addFolder);
    on(openListAction, &MainWindow::openList);
    on(saveListAsAction, &MainWindow::saveListAs);
    click(EditButton, &MainWindow::openCropEditor);
    on(cropVideoAction, &MainWindow::openCropEditor);
    on(listCropVideoAction, &MainWindow::openCropEditor);
    click(ClipButton, &MainWindow::openTrimEditor);
    on(clipVideoAction, &MainWindow::openTrimEditor);
    on(listClipVideoAction, &MainWindow::openTrimEditor);
    on(removeAction, &MainWindow::removeJob);
    on(listRemoveAction, &MainWindow::removeJob);
    on(clearAllAction, &MainWindow::clearJobs);
    on(listClearAllAction, &MainWindow::clearJobs);
    on(newListAction, &MainWindow::clearJobs);
    on(renameAction, &MainWindow::renameJob);
    on(listRenameAction, &MainWindow::renameJob);
    on(moveUpAction, &MainWindow::moveJobUp);
    on(listMoveUpAction, &MainWindow::moveJobUp);
    on(moveDownAction, &MainWindow::moveJobDown);
    on(listMoveDownAction, &MainWindow::moveJobDown);
    on(fileInformationAction, &MainWindow::showFileInformation);
    on(listFileInformationAction, &MainWindow::showFileInformation);
    on(exitAction, &MainWindow::exitProgram);
    on(EventsLogMenuItem, &MainWindow::switchConverter);
    on(onlineGuideAction, &MainWindow::openOnlineGuide);
    on(supportAction, &MainWindow::openSupportPage);
    on(aboutAction, &MainWindow::showAbout);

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

    connect(chApplyToAll, &QCheckBox::clicked, this, &MainWindow::applyFormatToAllJobs);
    // The merge choice belongs to the list and is kept with it.
    connect(chMerge, &QCheckBox::toggled, &FModel.jobs, &JobList::setMergeToOneFile);
    connect(&FModel.jobs, &JobList::mergeChanged, chMerge, &QCheckBox::setChecked);
    click(FindTargetButton, &MainWindow::chooseOutputFolder);
    click(SettingsButton, &MainWindow::showFormatSettings);

    connect(sgList, &QAbstractItemView::clicked, this, [this] { onJobGridClicked(); });
    connect(sgList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.row() != previous.row())
                    onJobGridClicked();
                UpdatePreviewHint();
            });
    connect(cboAudio, &QComboBox::activated, this, &MainWindow::chooseSoundTrack);
    connect(chAllSoundTracks, &QCheckBox::toggled, this, &MainWindow::takeAllSoundTracks);
    connect(cboSubtitle, &QComboBox::activated, this, &MainWindow::chooseBurnedSubtitle);
    connect(&FModel.jobs, &JobList::jobChanged, this, &MainWindow::onJobStreamsChanged);
    connect(&FModel.jobs, &JobList::listReset, this, &MainWindow::ShowJobStreams);
    connect(&FModel.jobs, &JobList::jobRemoved, this, &MainWindow::ShowJobStreams);
    connect(sgList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ListMenu->popup(sgList->viewport()->mapToGlobal(pos)); });
    sgList->viewport()->installEventFilter(this);
    edDestinationTitle->installEventFilter(this);

    connect(playPauseAction, &QAction::triggered, this, [this] {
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
    } else if (watched == imgProfileField || watched == lblProfile || watched == imgProfileIcon ||
               watched == imgProfileButton) {
        if (t == QEvent::MouseButtonPress) {
            openProfileChooser(static_cast<QMouseEvent*>(event));
            return true;
        }
        if (t == QEvent::Enter) {
            if (watched == imgProfileButton)
                highlightProfileButton();
            else
                highlightProfileField();
        } else if (t == QEvent::Leave) {
            if (watched == imgProfileButton || watched == imgProfileIcon)
                unhighlightProfileButton();
            else
                unhighlightProfileField();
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
            ToolsMenuItem->setTitle(QStringLiteral("Tools"));
            EventsLogMenuItem->setText(QStringLiteral("Events Log"));
            disconnect(EventsLogMenuItem, &QAction::triggered, this, &MainWindow::switchConverter);
            connect(EventsLogMenuItem, &QAction::triggered, this, &MainWindow::showEventsLog);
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
        lblProfile->update();    // 17.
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
        edDestinationFolder->setText(folders.DefaultOutput);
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

bool MainWindow::appliesToAllJobs() const { return chApplyToAll->isChecked(); }

void MainWindow::showCurrentProfile()
{
    const CatalogChoices& c = FModel.catalog.choices();
    ShowProfileOn(FModel.catalog, ProfileIcons, lblProfile, imgProfileIcon, c.CurrentProfile, c.CurrentFormat);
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

int MainWindow::FilesAtOnce() const { return cbFilesAtOnce->currentData().toInt(); }

void MainWindow::SetFilesAtOnce(int count)
{
    // A count this machine does not offer (settings from a larger one) falls back to Automatic.
    const int index = cbFilesAtOnce->findData(count);
    cbFilesAtOnce->setCurrentIndex(index >= 0 ? index : 0);
}
