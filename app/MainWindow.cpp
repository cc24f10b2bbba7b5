/*
 * Builds the converter's main window, brings it up in order and takes it down again. The
 * constructor makes the frame, menus and panels, wires their signals, then makes the engine
 * objects and runs the first eleven creation steps before the secondary windows exist.
 * LoadCatalogueAndSettings() does the second half: it returns at once if the first half failed,
 * and queues the command line's files when it succeeds itself. The panels work on one shared
 * Workspace and ask for the current job through lambdas at the moment they need it. Closing
 * cancels adding, stops the preview and saves; the destructor then removes the engine objects in a
 * fixed order.
 */
#include "app/MainWindow.h"
#include "platform/Translations.h"
#include "app/StreamLists.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "model/JobListFile.h"
#include "model/OutputNames.h"
#include "app/MainWindowFileAdding.h"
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
#include "model/LogLines.h"
#include "model/Workspace.h"
#include "engine/MediaLogger.h"
#include "engine/MediaPlayer.h"
#include "ui/EngineLoading.h"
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

// A picture that exists must load; one that does not exist is simply absent.
bool LoadPictureIfPresent(const QString& path, QPixmap& into)
{
    if (!QFileInfo::exists(path))
        return false;
    // A missing file returns false and lets the caller hide the picture's place, while a damaged
    // one throws out of the creation step's lambda, so the steps after it do not run.
    if (!into.load(path))
        throw QmError(MainWindow::tr("The picture %1 cannot be read").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

// ---------------------------------------------------------------- construction

MainWindow::MainWindow(Workspace& model, const QStringList& arguments, QWidget* parent)
    : QWidget(parent), m_arguments(arguments), m_model(model)
{
    // The two results are used at different times: the suite argument decides the menu in creation
    // step 1, and the files wait until LoadCatalogueAndSettings() has succeeded.
    const CommandLine line = ParseCommandLine(arguments);
    m_suiteArgument = line.suiteArgument;
    m_commandLineFiles = line.files;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tarnwell Quorrel"));
    // Failures go to the error window unless someone else (a test) listens.
    if (!m_model.reporter.onError) {
        // Remembers that the handler below is this window's own, so that the destructor clears it
        // and leaves a listener set by someone else in place.
        m_reportsHere = true;
        m_model.reporter.onError = [this](const QString& message, const QString& mark) {
            // The error window is made near the end of the constructor, so a failure during the
            // creation step finds a null pointer here and goes to qWarning instead.
            if (m_errorWindow)
                m_errorWindow->report(message, mark);
            else
                qWarning("%s (%s)", qUtf8Printable(message), qUtf8Printable(mark));
        };
    }
    m_skinFrame = new SkinFrame(this,
                                SkinFrame::MinimizeButton | SkinFrame::MaximizeButton | SkinFrame::RollUpButton |
                                    SkinFrame::CloseButton,
                                Skin::MainWindow);
    // Frame, menus, controls and commands depend on each other in this order: BuildControls()
    // fills the frame's client area and places the menu bar, and BindCommands() connects the
    // buttons and actions that then exist.
    m_menus = new MainMenus(this);
    BuildControls();
    BindCommands();
    m_skinFrame->SetClientSize(721, 606);
    // The engine components: the encoder with its decoder, the preview player and the engine log.
    m_encoder = new MediaEncoder(this);
    m_previewPlayer = new MediaPlayer(this);
    m_previewPanel->setPlayer(m_previewPlayer);
    m_engineLogger = new MediaLogger(this);
    connect(m_engineLogger, &MediaLogger::OnLog, this, [this](quint64 threadId, int level, const QString& message) {
        // The history begins with its heading at the creation step; lines before it are dropped.
        QStringList& history = m_model.events.reportHistory();
        if (!history.isEmpty())
            history.append(FormatEngineLogLine(threadId, level, message));
    });
    // Has to come after BindCommands(): step 1 undoes a connection made there, and steps 4 and 11
    // write to the open dialog of the FileAdding object made there.
    RunCreationStep();
    CreateSecondaryWindows();
    SetUpKeyboardAndNames();
}

// The engine objects are Qt children and would otherwise be deleted by the base class, after this
// class's own members are gone. Deleting them in the body sets their order, and nulling each
// pointer lets the checks on m_encoder and m_fileAdding in the lambdas still work while the panels
// are alive.
MainWindow::~MainWindow()
{
    // Probes in flight end before the engine goes.
    delete m_fileAdding;
    m_fileAdding = nullptr;
    // The player first: its threads may still paint or log.
    m_previewPanel->setPlayer(nullptr);
    delete m_previewPlayer;
    m_previewPlayer = nullptr;
    delete m_encoder;
    m_encoder = nullptr;
    delete m_engineLogger;
    m_engineLogger = nullptr;
    // The handler captured this window, but the model is only referenced here and can outlive it;
    // left in place, the next reported failure would call into a destroyed object.
    if (m_reportsHere)
        m_model.reporter.onError = nullptr;
}

// Children of the main window shown as their own windows, so they are
// centred on it and released with it.
void MainWindow::CreateSecondaryWindows()
{
    // The icons were loaded in creation step 9, which is why the chooser is made after that step
    // and not along with the panels.
    m_profileChooser = new ProfileChooser(m_model, m_profileIcons, m_jobListPanel, this);
    m_formatSettingsWindow = new FormatSettingsWindow(m_model, m_jobListPanel, this);
    m_trimEditor = new TrimEditor(m_model, m_jobListPanel, this);
    m_cropEditor = new CropEditor(m_model, m_jobListPanel, this);
    m_eventsLogWindow = new EventsLogWindow(m_model.events, this);
    m_progressWindow = new ProgressWindow(m_model, this);
    m_progressWindow->SetEncoder(m_encoder);
    connect(m_progressWindow, &ProgressWindow::aboutToShutDown, this, [this] { SaveSettings(m_model, this); });
    // May arrive at any time during a run: ShowRunBar() keeps the bar hidden as long as the
    // progress window itself is visible.
    connect(m_progressWindow, &ProgressWindow::runProgressChanged, this, &MainWindow::ShowRunBar);
    m_aboutWindow = new AboutWindow(m_model, this);
    m_fileInfoWindow = new FileInfoWindow(this);
    m_errorWindow = new ErrorWindow(m_model, this);
}

void MainWindow::BuildControls()
{
    // Layout: the command column beside the job grid on top; below them the
    // preview with its player controls beside the profile and output card.
    QWidget* client = m_skinFrame->Client();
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
    // The stretch factors 3 here and 2 for the lower row share the height under the menu bar: of
    // 500 pixels the grid row gets about 300 and the preview row about 200, as far as minimum
    // sizes allow.
    body->addLayout(top, 3);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(10);
    body->addLayout(lower, 2);

    // Command column.
    auto* column = new QWidget(client);
    column->setObjectName(QStringLiteral("CommandColumn"));
    // 150 wide, or as wide as the longest caption of a longer language.
    column->setMinimumWidth(150);
    // Fixed across, so the column stays at the width its captions ask for and extra window width
    // goes to the job list, which has the stretch.
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_outputPanel = new OutputPanel(client, column);
    // The job list panel does not exist yet at this point. The lambda captures the window and
    // reads the pointer when called, so it must not be called before the next statement has run.
    m_previewPanel = new PreviewPanel(m_model, [this] { return m_jobListPanel->CurrentJobIndex(); }, client, column);
    // Tests m_fileAdding first because that object is made later, in BindCommands(), and is
    // deleted before the panels; in both stretches the answer is that nothing is being added.
    m_jobListPanel = new JobListPanel(m_model, [this] { return m_fileAdding && m_fileAdding->isAdding(); }, client, column);
    for (QPushButton* b : {m_outputPanel->StartButton(), m_jobListPanel->AddButton(), m_jobListPanel->EditButton(), m_jobListPanel->ClipButton()})
        col->addWidget(b);
    // Takes up the spare height, which keeps the buttons at the top of the column and the stream
    // lists at the bottom.
    col->addStretch(1);
    auto* streams = new QLabel(tr("STREAMS"), column);
    streams->setProperty("sectionTitle", true);
    auto* streamLists = new QVBoxLayout;
    streamLists->setSpacing(3);
    col->addLayout(streamLists);
    streamLists->addWidget(streams);
    for (QComboBox* c : {m_previewPanel->cboVideo(), m_previewPanel->cboAudio(), m_previewPanel->cboSubtitle()})
        streamLists->addWidget(c);
    top->addWidget(column);

    top->addWidget(m_jobListPanel, 1);

    lower->addWidget(m_previewPanel, 1);

    lower->addWidget(m_outputPanel, 1);

    // Commands that need a job start disabled; the job list enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_jobListPanel->EditButton(), m_jobListPanel->ClipButton()})
        w->setEnabled(false);
}

void MainWindow::BindCommands()
{
    // This shorthand and the ones like it below differ in their receiver: on and click reach this
    // window, list the job list panel, help the help commands. The handlers take no arguments, so
    // the checked flag of the signal is dropped.
    auto on = [this](QAction* a, void (MainWindow::*handler)()) { connect(a, &QAction::triggered, this, handler); };
    auto click = [this](QAbstractButton* b, void (MainWindow::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };

    m_streamLists = new StreamLists(
        m_model, m_previewPanel, m_outputPanel, [this] { return m_jobListPanel->CurrentJobIndex(); },
        [this] { return m_jobListPanel->probingDecoder(); }, this);
    // The links are filled by position, so their order has to match the members of the structure.
    // The last one gives null before the encoder is made and after the destructor has deleted it,
    // so its user must expect that.
    m_jobListPanel->setHostLinks({
        [this] { return m_outputPanel->chApplyToAll()->isChecked(); },
        [this] { m_outputPanel->showProfile(m_model.catalog, m_profileIcons); },
        [this] { return m_previewPanel->VolumeTrackBar()->value(); },
        [this] { return m_encoder ? &m_encoder->decoder() : nullptr; },
    });
    // Made before the connections that name it as receiver, since connecting to a null receiver
    // fails at run time and leaves the command dead. The same holds for the list and help command
    // objects further down.
    m_fileAdding = new FileAdding(*this);
    connect(m_jobListPanel->ShowProgressButton(), &QPushButton::clicked, this, &MainWindow::showRunProgress);
    auto list = [this](QAction* a, void (JobListPanel::*command)()) {
        connect(a, &QAction::triggered, m_jobListPanel, command);
    };
    // "Press Play" over the preview placeholder while a job is current; each job shows its own streams.
    auto followCurrentJob = [this] {
        m_previewPanel->showPreviewHint(m_jobListPanel->CurrentJobIndex() >= 0);
        m_streamLists->showJobStreams();
    };
    connect(m_jobListPanel, &JobListPanel::currentJobShown, this, followCurrentJob);
    connect(m_jobListPanel, &JobListPanel::listCleared, this, [this, followCurrentJob] {
        m_previewPanel->snapshotAction()->setEnabled(true);
        m_outputPanel->SettingsButton()->setEnabled(false);
        followCurrentJob();
    });
    // Button and menu item share one handler, so the checks in startConversion() for files being
    // added, an empty list and a run already going on cover both.
    click(m_outputPanel->StartButton(), &MainWindow::startConversion);
    on(m_menus->startConversionAction(), &MainWindow::startConversion);
    connect(m_jobListPanel->AddButton(), &QAbstractButton::clicked, m_fileAdding, &FileAdding::addVideoFiles);
    for (QAction* a : {m_menus->addVideoFilesAction(), m_jobListPanel->ListMenu()->listAddVideoFilesAction()})
        connect(a, &QAction::triggered, m_fileAdding, &FileAdding::addVideoFiles);
    connect(m_menus->addFolderAction(), &QAction::triggered, m_fileAdding, &FileAdding::addFolder);
    m_listFileCommands = new ListFileCommands(*this);
    connect(m_menus->openListAction(), &QAction::triggered, m_listFileCommands, &ListFileCommands::openList);
    connect(m_menus->saveListAsAction(), &QAction::triggered, m_listFileCommands, &ListFileCommands::saveListAs);
    click(m_jobListPanel->EditButton(), &MainWindow::openCropEditor);
    on(m_menus->cropVideoAction(), &MainWindow::openCropEditor);
    on(m_jobListPanel->ListMenu()->listCropVideoAction(), &MainWindow::openCropEditor);
    click(m_jobListPanel->ClipButton(), &MainWindow::openTrimEditor);
    on(m_menus->clipVideoAction(), &MainWindow::openTrimEditor);
    on(m_jobListPanel->ListMenu()->listClipVideoAction(), &MainWindow::openTrimEditor);
    list(m_menus->removeAction(), &JobListPanel::removeJob);
    list(m_jobListPanel->ListMenu()->listRemoveAction(), &JobListPanel::removeJob);
    list(m_menus->clearAllAction(), &JobListPanel::clearJobs);
    list(m_jobListPanel->ListMenu()->listClearAllAction(), &JobListPanel::clearJobs);
    // A new list is the present one emptied, so this runs the same command as Clear All.
    list(m_menus->newListAction(), &JobListPanel::clearJobs);
    list(m_menus->renameAction(), &JobListPanel::renameJob);
    list(m_jobListPanel->ListMenu()->listRenameAction(), &JobListPanel::renameJob);
    list(m_menus->moveUpAction(), &JobListPanel::moveJobUp);
    list(m_jobListPanel->ListMenu()->listMoveUpAction(), &JobListPanel::moveJobUp);
    list(m_menus->moveDownAction(), &JobListPanel::moveJobDown);
    list(m_jobListPanel->ListMenu()->listMoveDownAction(), &JobListPanel::moveJobDown);
    on(m_menus->fileInformationAction(), &MainWindow::showFileInformation);
    on(m_jobListPanel->ListMenu()->listFileInformationAction(), &MainWindow::showFileInformation);
    // Goes through close() and not through quitting the application, so closeEvent() gets to save
    // the job list and settings.
    connect(m_menus->exitAction(), &QAction::triggered, this, &QWidget::close);
    m_helpCommands = new HelpCommands(*this);
    auto help = [this](QAction* a, void (HelpCommands::*command)()) {
        connect(a, &QAction::triggered, m_helpCommands, command);
    };
    // Despite its name, this item first switches the converter. Creation step 1 reconnects it to
    // the events log when the program was started without a suite argument.
    help(m_menus->EventsLogMenuItem(), &HelpCommands::switchConverter);
    help(m_menus->onlineGuideAction(), &HelpCommands::openOnlineGuide);
    help(m_menus->supportAction(), &HelpCommands::openSupportPage);
    help(m_menus->aboutAction(), &HelpCommands::showAbout);

    // Listens to clicked, which setChecked() does not emit, so ticking the box from code does not
    // push a format onto the jobs.
    connect(m_outputPanel->chApplyToAll(), &QCheckBox::clicked, m_jobListPanel, &JobListPanel::applyFormatToAll);
    // The merge choice belongs to the list and is kept with it.
    connect(m_outputPanel->chMerge(), &QCheckBox::toggled, &m_model.jobs, &JobList::setMergeToOneFile);
    connect(&m_model.jobs, &JobList::mergeChanged, m_outputPanel->chMerge(), &QCheckBox::setChecked);
    click(m_outputPanel->SettingsButton(), &MainWindow::showFormatSettings);
    connect(m_outputPanel, &OutputPanel::profileFieldOpened, this, [this] { openProfileChooser(nullptr); });

    // A job made current brings its profile and format into the profile field.
    auto showJobProfile = [this] {
        const int index = m_jobListPanel->CurrentJobIndex();
        // Without a current job the catalogue's choice stays as it was; the index must not reach
        // at() while negative.
        if (index < 0)
            return;
        m_model.catalog.choices().currentProfile = m_model.jobs.at(index).profileInd;
        m_model.catalog.choices().currentFormat = m_model.jobs.at(index).formatInd;
        m_outputPanel->showProfile(m_model.catalog, m_profileIcons);
    };
    // A click on the row that is already current does not emit currentChanged, so this connection
    // is what brings that job's profile back into the field.
    connect(m_jobListPanel->sgList(), &QAbstractItemView::clicked, this, showJobProfile);
    connect(m_jobListPanel->sgList()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [showJobProfile, followCurrentJob](const QModelIndex& current, const QModelIndex& previous) {
                // Moving from column 0 to column 3 of the same row also emits currentChanged. The
                // job is the same then, so its profile is not loaded again over the present
                // choice.
                if (current.row() != previous.row())
                    showJobProfile();
                followCurrentJob();
            });
    // For a scroll area such as the grid, Qt gives this position in viewport coordinates. Mapping
    // it from the grid itself would shift the menu by the height of the header.
    connect(m_jobListPanel->sgList(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_jobListPanel->ListMenu()->popup(m_jobListPanel->sgList()->viewport()->mapToGlobal(pos)); });

    connect(m_menus->playPauseAction(), &QAction::triggered, this, [this] {
        // A focused button or box keeps Space for itself.
        if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); b && b->window() == window()) {
            // Stands in for the key press the shortcut took away from the button. A focused button
            // in another window does not count, and the preview is toggled instead.
            b->animateClick();
            return;
        }
        if (m_previewPanel->PlayButton()->isChecked())
            m_previewPanel->pausePreview();
        else
            m_previewPanel->playPreview();
    });
}

// ---------------------------------------------------------------- creation step

void MainWindow::RunCreationStep()
{
    const bool done = RunGuarded([this] {
        // 1. Without an argument there is no launcher to switch back to: the
        //    suite menu becomes the tools menu with the events log.
        if (FirstArgument().isEmpty()) {
            m_menus->useToolsMenu();
            // Has to name the same signal, receiver and slot as the connection in BindCommands().
            // Without it, one click would both open the log and switch the converter.
            disconnect(m_menus->EventsLogMenuItem(), &QAction::triggered, m_helpCommands, &HelpCommands::switchConverter);
            connect(m_menus->EventsLogMenuItem(), &QAction::triggered, m_helpCommands, &HelpCommands::showEventsLog);
        }
        // 2.
        QApplication::setApplicationDisplayName(QStringLiteral("Tarnwell Quorrel"));
        // 3.
        WorkFolders& folders = m_model.folders;
        // Replaces the whole record, built anew from the program path it already held, so fields
        // such as the videos folder have to be set after this.
        folders = WorkFolders::forProgram(folders.program);
        // 4.
        folders.videos = GetSpecialFolder(CSIDL_MYVIDEO);
        m_fileAdding->openDialog().initialDir = folders.videos;
        // 5.
        m_model.events.reportHistory() = QStringList{QStringLiteral("FFLOGGER HISTORY:")};
        // 6. The grid's start-up widths; a caption wider than its column's
        //    start-up width in the skin's font widens it.
        m_jobListPanel->sgList()->resetColumnWidths();
        // 7.
        QPixmap gs;
        if (LoadPictureIfPresent(qm::FileInInstalledLanguage(folders.profiles, QStringLiteral("gs"), QStringLiteral(".bmp")), gs))
            m_jobListPanel->GettingStartedImage()->setPixmap(gs);
        else
            m_jobListPanel->GettingStartedPanel()->hide();
        // 8.
        QPixmap preview;
        if (LoadPictureIfPresent(qm::FileInInstalledLanguage(folders.commonData, QStringLiteral("preview"), QStringLiteral(".bmp")), preview))
            m_previewPanel->setIdlePicture(preview);
        else
            m_previewPanel->panPlayerArea()->hide();
        // 9.
        LoadProfileIcons(folders.profiles + QStringLiteral("/Icons"), m_profileIcons);
        // 10.
        m_model.jpegSnapshotCount = 1;
        m_model.bmpSnapshotCount = 1;
        // 11.
        m_model.openDialogFilter = BuildOpenDialogFilter();
        m_fileAdding->openDialog().filter = m_model.openDialogFilter;
        return true;
    });
    // Makes LoadCatalogueAndSettings() return at once, so the catalogue and settings are not
    // loaded on top of a half-finished start.
    m_creationFailed = !done;
}

void MainWindow::LoadCatalogueAndSettings()
{
    if (m_creationFailed)
        return;
    const bool done = RunGuarded([this] {
        LoadProfiles(m_model);    // 12.
        LoadFormats(m_model);     // 13.
        // Before the settings on purpose: it puts the default folders in place, and whatever
        // LoadSettings() reads can then replace them. In the other order the defaults would
        // overwrite the user's stored folders.
        PrepareWorkFolders();    // 14.
        LoadSettings(m_model, this); // 15.
        LinkFormatsToProfiles(m_model, [this] { m_outputPanel->showProfile(m_model.catalog, m_profileIcons); }); // 16.
        LoadUserPresets(m_model, this);
        m_outputPanel->lblProfile()->update();    // 17.
        // Jobs refer to their profile and format by index, so the catalogue has to be loaded and
        // linked before saved jobs come back.
        RestoreSavedJobList();
        if (m_encoder)
            EnsureMediaLibrariesAtStartup(m_model, *m_encoder); // 18.
        return true;
    });
    m_creationFailed = !done;
    // Files named on the command line join once the window is up.
    if (!m_creationFailed && !m_commandLineFiles.isEmpty())
        QMetaObject::invokeMethod(this, [this] { OpenFiles(m_commandLineFiles); }, Qt::QueuedConnection);
}

void MainWindow::RestoreSavedJobList()
{
    const QString path = m_model.folders.jobListFile();
    // An existing keeper means the list was already restored; a second call must not load it again
    // or make a second keeper for the same file.
    if (path.isEmpty() || m_jobListKeeper)
        return;
    RestoreJobList(m_model, path);
    if (!m_model.jobs.isEmpty())
        ShowJobRows();
    // Made after the restore, so if reading the list throws there is no keeper, and closing has
    // nothing to flush over the saved file.
    m_jobListKeeper = new JobListKeeper(m_model, path, this);
}

void MainWindow::PrepareWorkFolders()
{
    WorkFolders& folders = m_model.folders;
    folders.prepareUserFolders();
    if (folders.documents.isEmpty())
        return;
    // Each default is taken over only if its folder really exists; otherwise the snapshot folder
    // and the output field keep what they held.
    if (QFileInfo(folders.defaultSnapshot).isDir())
        m_model.snapshotFolder = folders.defaultSnapshot;
    if (QFileInfo(folders.defaultOutput).isDir())
        m_outputPanel->edDestinationFolder()->setText(folders.defaultOutput);
}

// ---------------------------------------------------------------- closing

void MainWindow::endOnSignal()
{
    if (m_encoder && m_encoder->Running()) {
        // Stopped before close(), so the run has been told to end by the time closeEvent() saves
        // and the window goes.
        m_encoder->Stop(true);
        m_model.logAction(tr("Conversion stopped: the program was asked to end."));
    }
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. The flag lets the first one do the stopping
    // and saving, and later ones are simply accepted.
    if (!m_closing) {
        m_closing = true;
        // Comes first so that files still being probed do not add rows while the job list is being
        // written.
        m_fileAdding->cancel();
        RunGuarded([this] {
            m_previewPanel->stopPreview();
            return true;
        });
        // Null when start-up failed before the list was restored; there is nothing to write then.
        if (m_jobListKeeper)
            m_jobListKeeper->flush();
        // Settings that were never read are not stored over the user's own.
        if (m_settingsLoaded)
            RunGuarded([this] {
                // Guarded separately from stopping the preview, so a failure there does not cost
                // the user the settings, and a failure here still reaches the accept below.
                SaveSettings(m_model, this);
                return true;
            });
    }
    event->accept();
}


