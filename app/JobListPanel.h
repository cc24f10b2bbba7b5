#pragma once
// The job list as the main window shows it: the grid on its page (with the
// getting-started picture over it until files are added), the in-place title
// editor, the lines under the grid while files are added or a run goes on in
// the background, the grid's pop-up menu (JobListMenu), and the Add video,
// Edit and Trim buttons of the command column. The window binds the commands;
// the panel works the grid and its title editor, and is the JobListHost the
// windows over the list (chooser, format settings, editors) are handed.

#include "jobs/JobListHost.h"

#include <QMenu>
#include <QStackedWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class JobGrid;
class MediaDecoder;
class Workspace;

// The grid's pop-up menu: its items, named as their objects.
class JobListMenu : public QMenu {
    Q_OBJECT
public:
    explicit JobListMenu(QWidget* parent);

    QAction* listAddVideoFilesAction() const { return m_listAddVideoFilesAction; }
    QAction* listCropVideoAction() const { return m_listCropVideoAction; }
    QAction* listClipVideoAction() const { return m_listClipVideoAction; }
    QAction* listFileInformationAction() const { return m_listFileInformationAction; }
    QAction* listRemoveAction() const { return m_listRemoveAction; }
    QAction* listClearAllAction() const { return m_listClearAllAction; }
    QAction* listRenameAction() const { return m_listRenameAction; }
    QAction* listMoveUpAction() const { return m_listMoveUpAction; }
    QAction* listMoveDownAction() const { return m_listMoveDownAction; }

    // The items that need a job.
    void enableJobCommands(bool enabled);
    // While files are added, the items that would reorder the list wait.
    void setReorderingEnabled(bool enabled);

private:
    QAction* m_listAddVideoFilesAction;
    QAction* m_listCropVideoAction;
    QAction* m_listClipVideoAction;
    QAction* m_listFileInformationAction;
    QAction* m_listRemoveAction;
    QAction* m_listClearAllAction;
    QAction* m_listRenameAction;
    QAction* m_listMoveUpAction;
    QAction* m_listMoveDownAction;
};

class JobListPanel : public QStackedWidget, public JobListHost {
    Q_OBJECT
public:
    // What the host's calls need of the rest of the window.
    struct HostLinks {
        std::function<bool()> appliesToAll;          // "Apply to all" is checked
        std::function<void()> showProfile;           // the current profile in the profile field
        std::function<int()> previewVolume;          // -1 without a preview
        std::function<MediaDecoder*()> probingDecoder;
    };

    // The three buttons are made children of `commandColumn`, where they stand;
    // `isAdding` tells whether files are being added (the list then keeps its order).
    JobListPanel(Workspace& model, std::function<bool()> isAdding, QWidget* parent, QWidget* commandColumn);

    QPushButton* AddButton() const { return m_addButton; }   // "Add video"
    QPushButton* EditButton() const { return m_editButton; } // "Edit"
    QPushButton* ClipButton() const { return m_clipButton; } // "Trim"
    QWidget* gridPage() const { return m_gridPage; }
    JobGrid* sgList() const { return m_sgList; }             // a row per job
    QLineEdit* edDestinationTitle() const { return m_edDestinationTitle; } // over the Destination File column, hidden
    QLabel* lblTitleProblem() const { return m_lblTitleProblem; } // why a typed name was refused
    QWidget* GettingStartedPanel() const { return m_gettingStartedPanel; } // over the grid until files are added
    QLabel* GettingStartedImage() const { return m_gettingStartedImage; }  // "gs.bmp"
    JobListMenu* ListMenu() const { return m_listMenu; }     // the grid's pop-up menu
    QWidget* AddingBar() const { return m_addingBar; }       // "Adding 120 of 1,000" and Cancel
    QLabel* lblAdding() const { return m_lblAdding; }
    QPushButton* CancelAddingButton() const { return m_cancelAddingButton; }
    QWidget* RunBar() const { return m_runBar; }             // a run's share while its window is hidden
    QLabel* lblRun() const { return m_lblRun; }
    QPushButton* ShowProgressButton() const { return m_showProgressButton; }

    // The grid in place of the getting-started picture and the commands that
    // need a job enabled, or (without jobs) disabled again.
    void enableJobCommands(bool enabled);
    // While files are added, the commands that would reorder the list wait.
    void setReorderingEnabled(bool enabled);
    void showAddingProgress(int delivered, int total);
    // The line under the grid while a run goes on with its window hidden.
    void showRunBar(int percent, bool shown);
    // The title editor over the job's Destination File cell.
    void openTitleEditor(int index);
    void finishTitleEdit();
    // Names for screen readers.
    void setUpKeyboardAndNames();

    // The job a command works on (0-based), or -1 when no job row is current.
    int CurrentJobIndex() const;
    // Makes a job current (0-based; clamped into the list); nothing with an empty list.
    void MakeJobCurrent(int index);
    // True when a job is current; otherwise tells the user there is none.
    bool CheckCurrentJob();
    // The list commands; those that reorder the list wait while files are added.
    void removeJob();
    void clearJobs();
    void renameJob();
    void moveJobUp();
    void moveJobDown();
    // "Apply to all" checked: every job takes the current profile and format.
    void applyFormatToAll();

    // --- What the windows over the list ask of it ---------------------------------
    void setHostLinks(HostLinks links) { m_hostLinks = std::move(links); }
    int selectedJobIndex() const override;
    bool appliesToAllJobs() const override;
    void showCurrentProfile() override;
    void updateAllJobEstimates() override;
    void repaintJobGrid() override;
    int previewVolume() const override;
    MediaDecoder* probingDecoder() override;
    void showWarning(const QString& text) override;
    void activateHost() override;

signals:
    // A job was made current (or the list is empty): the preview follows.
    void currentJobShown();
    // The list was cleared.
    void listCleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTitleProblem(const QString& problem);

    Workspace& m_model;
    std::function<bool()> m_isAdding;
    QPushButton* m_addButton;
    QPushButton* m_editButton;
    QPushButton* m_clipButton;
    QWidget* m_blankPage;
    QWidget* m_gridPage;
    JobGrid* m_sgList;
    QLineEdit* m_edDestinationTitle;
    QLabel* m_lblTitleProblem;
    QWidget* m_gettingStartedPanel;
    QLabel* m_gettingStartedImage;
    JobListMenu* m_listMenu;
    HostLinks m_hostLinks;
    QWidget* m_addingBar;
    QLabel* m_lblAdding;
    QPushButton* m_cancelAddingButton;
    QWidget* m_runBar;
    QLabel* m_lblRun;
    QPushButton* m_showProgressButton;
};
