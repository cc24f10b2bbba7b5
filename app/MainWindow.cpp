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
    spDynamicSkinForm1 = new SkinFrame(this,
                                        SkinFrame::MinimizeButton | SkinFrame::MaximizeButton |
                                            SkinFrame::RollUpButton | SkinFrame::CloseButton,
                                        Skin::MainWindow);
    BuildMenus();
    BuildControls();
    BindCommands();
    spDynamicSkinForm1->SetClientSize(721, 606);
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
    spSkinMainMenuBar1 = new QMenuBar(this);
    spSkinMainMenuBar1->setObjectName(QStringLiteral("spSkinMainMenuBar1"));
    spSkinMainMenuBar1->setNativeMenuBar(false);

    File1 = spSkinMainMenuBar1->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    NewList1 = AddItem(File1, "NewList1", QStringLiteral("New list"));
    Openvideo1 = AddItem(File1, "Openvideo1", QStringLiteral("Add video files"));
    AddFolder1 = AddItem(File1, "AddFolder1", QStringLiteral("Add folder..."));
    OpenList1 = AddItem(File1, "OpenList1", QStringLiteral("Open list..."));
    SaveListAs1 = AddItem(File1, "SaveListAs1", QStringLiteral("Save list as..."));
    StartConversion1 = AddItem(File1, "StartConversion1", QStringLiteral("Start Conversion"));
    FileInformation2 = AddItem(File1, "FileInformation2", QStringLiteral("File Information"));
    File1->addSeparator();
    Exit1 = AddItem(File1, "Exit1", QStringLiteral("Exit"));

    Edit1 = spSkinMainMenuBar1->addMenu(QStringLiteral("Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    EditVideo2 = AddItem(Edit1, "EditVideo2", QStringLiteral("Crop Video..."));
    ClipVideo2 = AddItem(Edit1, "ClipVideo2", QStringLiteral("Clip Video..."));
    Edit1->addSeparator();
    Item11 = AddItem(Edit1, "Item11", QStringLiteral("Remove"));
    Item21 = AddItem(Edit1, "Item21", QStringLiteral("Clear All"));
    Item31 = AddItem(Edit1, "Item31", QStringLiteral("Rename"));
    Edit1->addSeparator();
    MoveUp2 = AddItem(Edit1, "MoveUp2", QStringLiteral("Move Up"));
    MoveDown2 = AddItem(Edit1, "MoveDown2", QStringLiteral("Move Down"));

    ToolsMenuItem = spSkinMainMenuBar1->addMenu(QStringLiteral("Suite"));
    ToolsMenuItem->setObjectName(QStringLiteral("ToolsMenuItem"));
    EventsLogMenuItem = AddItem(ToolsMenuItem, "EventsLogMenuItem", QStringLiteral("Switch Converter"));

    Help1 = spSkinMainMenuBar1->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help2 = AddItem(Help1, "Help2", QStringLiteral("Online Guide"));
    Help1->addSeparator();
    Support1 = AddItem(Help1, "Support1", QStringLiteral("Support"));
    Help1->addSeparator();
    About1 = AddItem(Help1, "About1", QStringLiteral("About"));

    ListMenu = new QMenu(this);
    ListMenu->setObjectName(QStringLiteral("ListMenu"));
    AddVideoFiles1 = AddItem(ListMenu, "AddVideoFiles1", QStringLiteral("Add Video Files..."));
    ListMenu->addSeparator();
    EditVideo1 = AddItem(ListMenu, "EditVideo1", QStringLiteral("Crop Video..."));
    ClipVideo1 = AddItem(ListMenu, "ClipVideo1", QStringLiteral("Clip Video..."));
    FileInformation1 = AddItem(ListMenu, "FileInformation1", QStringLiteral("File Information"));
    ListMenu->addSeparator();
    Remove1 = AddItem(ListMenu, "Remove1", QStringLiteral("Remove"));
    ClearAll1 = AddItem(ListMenu, "ClearAll1", QStringLiteral("Clear All"));
    Rename1 = AddItem(ListMenu, "Rename1", QStringLiteral("Rename"));
    ListMenu->addSeparator();
    MoveUp1 = AddItem(ListMenu, "MoveUp1", QStringLiteral("Move Up"));
    MoveDown1 = AddItem(ListMenu, "MoveDown1", QStringLiteral("Move Down"));

    spSkinPopupMenu1 = new QMenu(this);
    spSkinPopupMenu1->setObjectName(QStringLiteral("spSkinPopupMenu1"));
    Item12 = AddItem(spSkinPopupMenu1, "Item12", QStringLiteral("Snapshot"));
    Item22 = AddItem(spSkinPopupMenu1, "Item22", QStringLiteral("Open Snapshot Folder"));
    Item32 = AddItem(spSkinPopupMenu1, "Item32", QStringLiteral("Change Snapshot Folder"));
    ChangeSnapshotFormat1 = spSkinPopupMenu1->addMenu(QStringLiteral("Change Snapshot Format"));
    ChangeSnapshotFormat1->setObjectName(QStringLiteral("ChangeSnapshotFormat1"));
    SnapshotFormatGroup = new QActionGroup(this);
    SnapshotFormatGroup->setExclusive(true);
    JPEG1 = AddItem(ChangeSnapshotFormat1, "JPEG1", QStringLiteral("JPEG"));
    BMP1 = AddItem(ChangeSnapshotFormat1, "BMP1", QStringLiteral("BMP"));
    for (QAction* a : {JPEG1, BMP1}) {
        a->setCheckable(true);
        SnapshotFormatGroup->addAction(a);
    }
    JPEG1->setChecked(true);

    // Keys for the commonest commands; the menus show them beside their items.
    Openvideo1->setShortcut(QKeySequence::Open);
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Item11->setShortcut(QKeySequence::Delete);
    Item31->setShortcut(QKeySequence(Qt::Key_F2));
    // The pop-up menu shows the same keys; its items answer them only while it is open.
    AddVideoFiles1->setShortcut(QKeySequence::Open);
    Remove1->setShortcut(QKeySequence::Delete);
    Rename1->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* a : {AddVideoFiles1, Remove1, Rename1})
        a->setShortcutContext(Qt::WidgetShortcut);
    PlayPause1 = new QAction(QStringLiteral("Play/Pause"), this);
    PlayPause1->setObjectName(QStringLiteral("PlayPause1"));
    PlayPause1->setShortcut(QKeySequence(Qt::Key_Space));
    addAction(PlayPause1);
}

void MainWindow::BuildControls()
{
    // Layout: the command column beside the job grid on top; below them the
    // preview with its player controls beside the profile and output card.
    QWidget* client = spDynamicSkinForm1->Client();
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(spSkinMainMenuBar1);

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
    spSkinNotebook1 = new QStackedWidget(client);
    spSkinNotebook1->setObjectName(QStringLiteral("spSkinNotebook1"));
    spSkinNotebook1->setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    Page0 = new QWidget(spSkinNotebook1);
    Page0->setObjectName(QStringLiteral("Page0"));
    Page1 = new QWidget(spSkinNotebook1);
    Page1->setObjectName(QStringLiteral("Page1"));
    spSkinNotebook1->addWidget(Page0);
    spSkinNotebook1->addWidget(Page1);
    spSkinNotebook1->setCurrentIndex(1);
    auto* pageLayout = new QVBoxLayout(Page1);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    sgList = new JobGrid(new JobTableModel(FModel.jobs, FModel.catalog, this), Page1);
    sgList->setObjectName(QStringLiteral("sgList"));
    pageLayout->addWidget(sgList);
    BuildAddingBar(Page1);
    pageLayout->addWidget(AddingBar);
    BuildRunBar(Page1);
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
    GettingStartedPanel = new QWidget(Page1);
    GettingStartedPanel->setObjectName(QStringLiteral("GettingStartedPanel"));
    GettingStartedPanel->setAttribute(Qt::WA_StyledBackground, true);
    auto* gsLayout = new QVBoxLayout(GettingStartedPanel);
    gsLayout->setContentsMargins(1, 1, 1, 1);
    GettingStartedImage = new FittedPicture(GettingStartedPanel);
    GettingStartedImage->setObjectName(QStringLiteral("GettingStartedImage"));
    GettingStartedImage->setAlignment(Qt::AlignCenter);
    gsLayout->addWidget(GettingStartedImage);
    GettingStartedPanel->raise();
    Page1->installEventFilter(this);
    top->addWidget(spSkinNotebook1, 1);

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
    spSkinMenuButton1 = new QToolButton(playerBar);
    spSkinMenuButton1->setObjectName(QStringLiteral("spSkinMenuButton1"));
    spSkinMenuButton1->setIcon(GlyphIcon(Glyph::Snapshot, kInk, 16));
    spSkinMenuButton1->setIconSize(QSize(16, 16));
    spSkinMenuButton1->setToolTip(QStringLiteral("Snapshot"));
    spSkinMenuButton1->setPopupMode(QToolButton::MenuButtonPopup);
    spSkinMenuButton1->setMenu(spSkinPopupMenu1);
    spSkinMenuButton1->setFixedHeight(26);
    bar->addWidget(spSkinMenuButton1);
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
    Image1 = ProfileFieldPicture(fieldW, fieldH, false);
    Image4 = ProfileFieldPicture(fieldW, fieldH, true);
    Image2 = ProfileArrowPicture(16, fieldH, false);
    Image5 = ProfileArrowPicture(16, fieldH, true);
    imgProfileField = Named(new QLabel(BottomPanel), "imgProfileField");
    imgProfileField->setFixedSize(fieldW, fieldH);
    imgProfileField->setPixmap(Image1);
    imgProfileField->setCursor(Qt::PointingHandCursor);
    imgProfileIcon = Named(new QLabel(imgProfileField), "imgProfileIcon");
    imgProfileIcon->setGeometry(6, (fieldH - 19) / 2, 16, 19);
    imgProfileIcon->setAlignment(Qt::AlignCenter);
    lblProfile = Named(new QLabel(QStringLiteral("Some profile"), imgProfileField), "lblProfile");
    lblProfile->setGeometry(28, 0, fieldW - 28 - 22, fieldH);
    lblProfile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    imgProfileButton = Named(new QLabel(imgProfileField), "imgProfileButton");
    imgProfileButton->setGeometry(fieldW - 20, 0, 16, fieldH);
    imgProfileButton->setPixmap(Image2);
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
    for (QAction* a : {StartConversion1, FileInformation2, EditVideo2, ClipVideo2, Item11, Item21, Item31, MoveUp2,
                       MoveDown2, Item12})
        a->setEnabled(false);
}

void MainWindow::BindCommands()
{
    auto on = [this](QAction* a, void (MainWindow::*handler)()) { connect(a, &QAction::triggered, this, handler); };
    auto click = [this](QAbstractButton* b, void (MainWindow::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };

    click(StartButton, &MainWindow::startConversion);
    on(StartConversion1, &MainWindow::startConversion);
    click(AddButton, &MainWindow::addVideoFiles);
    on(Openvideo1, &MainWindow::addVideoFiles);
    on(AddVideoFiles1, &MainWindow::addVideoFiles);
    on(AddFolder1, &MainWindow::addFolder);
    on(OpenList1, &MainWindow::openList);
    on(SaveListAs1, &MainWindow::saveListAs);
    click(EditButton, &MainWindow::openCropEditor);
    on(EditVideo2, &MainWindow::openCropEditor);
    on(EditVideo1, &MainWindow::openCropEditor);
    click(ClipButton, &MainWindow::openTrimEditor);
    on(ClipVideo2, &MainWindow::openTrimEditor);
    on(ClipVideo1, &MainWindow::openTrimEditor);
    on(Item11, &MainWindow::removeJob);
    on(Remove1, &MainWindow::removeJob);
    on(Item21, &MainWindow::clearJobs);
    on(ClearAll1, &MainWindow::clearJobs);
    on(NewList1, &MainWindow::clearJobs);
    on(Item31, &MainWindow::renameJob);
    on(Rename1, &MainWindow::renameJob);
    on(MoveUp2, &MainWindow::moveJobUp);
    on(MoveUp1, &MainWindow::moveJobUp);
    on(MoveDown2, &MainWindow::moveJobDown);
    on(MoveDown1, &MainWindow::moveJobDown);
    on(FileInformation2, &MainWindow::showFileInformation);
    on(FileInformation1, &MainWindow::showFileInformation);
    on(Exit1, &MainWindow::exitProgram);
    on(EventsLogMenuItem, &MainWindow::switchConverter);
    on(Help2, &MainWindow::openOnlineGuide);
    on(Support1, &MainWindow::openSupportPage);
    on(About1, &MainWindow::showAbout);

    click(PlayButton, &MainWindow::playPreview);
    click(PauseButton, &MainWindow::pausePreview);
    click(StopButton, &MainWindow::stopPreview);
    connect(spSkinMenuButton1, &QToolButton::clicked, this, &MainWindow::takeSnapshot);
    on(Item12, &MainWindow::takeSnapshot);
    on(Item22, &MainWindow::openSnapshotFolder);
    on(Item32, &MainWindow::changeSnapshotFolder);
    on(JPEG1, &MainWindow::useJpegSnapshots);
    on(BMP1, &MainWindow::useBmpSnapshots);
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

    connect(PlayPause1, &QAction::triggered, this, [this] {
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
    if (watched == Page1 && t == QEvent::Resize) {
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
    spSkinMenuButton1->setToolTip(text);
    QToolTip::showText(spSkinMenuButton1->mapToGlobal(QPoint(0, spSkinMenuButton1->height())), text,
                       spSkinMenuButton1, QRect(), 4000);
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
