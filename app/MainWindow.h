#pragma once
// The converter's main window: it composes its panels (each a class of its
// own in app/: MainMenus, JobListPanel, PreviewPanel, OutputPanel, and the
// StreamLists choice) and its command objects (FileAdding, ListFileCommands,
// HelpCommands), wears the skin frame, wires them to the Workspace and to each
// other, owns the engine components and the other windows, and runs the
// creation step that loads everything at start-up. Its files in app/:
//   app/MainWindow.cpp             construction, engine components, creation step, closing
//   app/MainWindowKeys.cpp         Tab order, keys and names across the panels
//   app/MainWindowProfile.cpp      opening the profile chooser, Settings...
//   app/MainWindowJobs.cpp         showing the job rows, files handed to the program
//   app/MainWindowConversion.cpp   Start
//   app/MainWindowPreview.cpp      Edit, Trim, File Information
//   app/MainWindowFileAdding.*     FileAdding: Add video, Add folder..., drops
//   app/MainWindowLists.*          ListFileCommands: Open list..., Save list as...
//   app/MainWindowHelp.*           HelpCommands: Help menu, Keyboard shortcuts, events log, Switch Converter
// The grid itself (jobs/JobGrid, jobs/JobTableModel) draws its rows; loading
// the media libraries on demand is ui/EngineLoading. The other windows reach
// the list only through the JobListHost the job list panel is, and the
// window works on the Workspace it is given.

#include "catalog/CatalogTypes.h"
#include "engine/PlaybackState.h"
#include "engine/StreamInfo.h"
#include "app/MainWindowFileAdding.h"
#include "app/MainWindowLists.h"
#include "app/MainWindowHelp.h"
#include "app/PreviewPanel.h"

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <cstdint>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPainter;
class QPushButton;
class QSlider;
class QStackedWidget;
class JobGrid;
class QTimer;
class QToolButton;
class SkinFrame;
class MainMenus;
class OutputPanel;
class JobListPanel;
class StreamLists;
class MediaEncoder;
class MediaPlayer;
class MediaLogger;
class Workspace;
class ProfileChooser;
class FormatSettingsWindow;
class TrimEditor;
class CropEditor;
class EventsLogWindow;
class ProgressWindow;
class AboutWindow;
class FileInfoWindow;
class ErrorWindow;
class JobListKeeper;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // `arguments` is the command line, the program's own name first. The
    // other windows are made at the end, as children shown on their own.
    MainWindow(Workspace& model, const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& model() const { return m_model; }
    ProfileChooser* profileChooser() const { return m_profileChooser; }
    FormatSettingsWindow* formatSettingsWindow() const { return m_formatSettingsWindow; }
    TrimEditor* trimEditor() const { return m_trimEditor; }
    CropEditor* cropEditor() const { return m_cropEditor; }
    EventsLogWindow* eventsLogWindow() const { return m_eventsLogWindow; }
    ProgressWindow* progressWindow() const { return m_progressWindow; }
    AboutWindow* aboutWindow() const { return m_aboutWindow; }
    FileInfoWindow* fileInfoWindow() const { return m_fileInfoWindow; }
    ErrorWindow* errorWindow() const { return m_errorWindow; }
    // The catalogue's pictures (the text records are in the model).
    const QList<ProfileIcon>& profileIcons() const { return m_profileIcons; }

    // --- Start-up and closing (app/MainWindow.cpp) ------------------------------
    // Creation steps 12 to 18: run once all windows exist, before the first show.
    void LoadCatalogueAndSettings();
    // The suite argument of the command line; empty without one.
    QString FirstArgument() const { return m_suiteArgument; }
    // Files handed to the program (its command line, or a later start of it):
    // the window comes to the front and they are added as if dropped.
    void OpenFiles(const QStringList& files);
    // Keeps the job list on disk; null until the saved list was restored.
    JobListKeeper* jobListKeeper() const { return m_jobListKeeper; }
    // True once a step of the creation step failed; the remaining steps are skipped.
    bool creationFailed() const { return m_creationFailed; }
    // True once reading the stored settings began; only then does closing store
    // them, and never over the values named in unreadSettings() (reading stopped before them).
    bool settingsLoaded() const { return m_settingsLoaded; }
    const QStringList& unreadSettings() const { return m_unreadSettings; }
    // A termination signal: a running conversion stops (no partial file is
    // left), then the window closes as when the user closes it, so the job
    // list and the settings are saved the same way.
    void endOnSignal();

    // --- The frame (skin "skin4"), the panels and the command objects ----------
    SkinFrame* skinFrame() const { return m_skinFrame; }
    MainMenus* menus() const { return m_menus; }
    JobListPanel* jobListPanel() const { return m_jobListPanel; }   // the grid and the list commands
    PreviewPanel* previewPanel() const { return m_previewPanel; }   // player, snapshots, STREAMS lists
    OutputPanel* outputPanel() const { return m_outputPanel; }      // the output card and Start
    FileAdding* fileAdding() const { return m_fileAdding; }         // Add video, Add folder..., drops
    ListFileCommands* listFileCommands() const { return m_listFileCommands; } // Open list..., Save list as...
    HelpCommands* helpCommands() const { return m_helpCommands; }   // Help, shortcuts, events log, suite

    // --- Engine components, made with the window, before the creation step ---
    MediaEncoder* encoder() const { return m_encoder; } // with the decoder files are probed with
    MediaPlayer* previewPlayer() const { return m_previewPlayer; }
    MediaLogger* engineLogger() const { return m_engineLogger; }

    // --- Commands that span the panels ------------------------------------------
    // Profile field and format settings (app/MainWindowProfile.cpp).
    void showFormatSettings();
    void openProfileChooser(QMouseEvent* event);
    // Shows the progress window of the run going on (modal until hidden or the end).
    void showRunProgress();
    // Shows the grid with a row per job and the job commands enabled.
    void ShowJobRows();
    // The grid in place of the getting-started picture, and the commands that need a job.
    void enableJobCommands();
    // Start (app/MainWindowConversion.cpp).
    void startConversion();
    // Edit, Trim, File Information (app/MainWindowPreview.cpp).
    void openCropEditor();
    void openTrimEditor();
    void showFileInformation();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The settings store reads and writes what the start-up read.
    friend void LoadSettings(Workspace& model, MainWindow* window);
    friend void SaveSettings(Workspace& model, MainWindow* window);

    void CreateSecondaryWindows();
    // Tab order, mnemonics, keys and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    void BuildControls();
    void BindCommands();
    void RunCreationStep();          // steps 1 to 11
    void PrepareWorkFolders();       // step 14
    void RestoreSavedJobList();      // after step 17
    bool m_closing = false;
    SkinFrame* m_skinFrame = nullptr;
    QList<ProfileIcon> m_profileIcons;
    // The program's command line, and what it asks for: the suite argument
    // and files to add once started.
    QStringList m_arguments;
    QString m_suiteArgument;
    QStringList m_commandLineFiles;
    bool m_creationFailed = false;
    bool m_settingsLoaded = false;
    QStringList m_unreadSettings;
    MediaEncoder* m_encoder = nullptr;      // the encoder, with its decoder
    MediaPlayer* m_previewPlayer = nullptr; // the preview player
    MediaLogger* m_engineLogger = nullptr;  // the engine log
    MainMenus* m_menus = nullptr;
    OutputPanel* m_outputPanel = nullptr;
    PreviewPanel* m_previewPanel = nullptr;
    JobListPanel* m_jobListPanel = nullptr;
    StreamLists* m_streamLists = nullptr;
    Workspace& m_model;
    bool m_reportsHere = false; // the model's failures go to this window's error window
    ProfileChooser* m_profileChooser = nullptr;
    FormatSettingsWindow* m_formatSettingsWindow = nullptr;
    TrimEditor* m_trimEditor = nullptr;
    CropEditor* m_cropEditor = nullptr;
    EventsLogWindow* m_eventsLogWindow = nullptr;
    ProgressWindow* m_progressWindow = nullptr;
    AboutWindow* m_aboutWindow = nullptr;
    FileInfoWindow* m_fileInfoWindow = nullptr;
    ErrorWindow* m_errorWindow = nullptr;
    JobListKeeper* m_jobListKeeper = nullptr;
    void ShowRunBar(int percent, bool running);
    FileAdding* m_fileAdding = nullptr;
    ListFileCommands* m_listFileCommands = nullptr;
    HelpCommands* m_helpCommands = nullptr;
};
