#pragma once
// The main window's menu bar: File, Edit, Tools (or Suite), Help, their items,
// mnemonics and keys. The window binds the items to its commands; the grid's
// pop-up menu and the snapshot menu belong to their panels.

#include <QObject>
#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct ShortcutEntry;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // The menu bar is a child of `window`; the Play/Pause key is one of its actions.
    explicit MainMenus(QWidget* window);

    QMenuBar* mainMenuBar() const { return m_mainMenuBar; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QAction* newListAction() const { return m_newListAction; }
    QAction* addVideoFilesAction() const { return m_addVideoFilesAction; }
    QAction* addFolderAction() const { return m_addFolderAction; }
    QAction* openListAction() const { return m_openListAction; }
    QAction* saveListAsAction() const { return m_saveListAsAction; }
    QAction* startConversionAction() const { return m_startConversionAction; }
    QAction* fileInformationAction() const { return m_fileInformationAction; }
    QAction* exitAction() const { return m_exitAction; }
    QMenu* editMenu() const { return m_editMenu; }
    QAction* cropVideoAction() const { return m_cropVideoAction; }
    QAction* clipVideoAction() const { return m_clipVideoAction; }
    QAction* removeAction() const { return m_removeAction; }
    QAction* clearAllAction() const { return m_clearAllAction; }
    QAction* renameAction() const { return m_renameAction; }
    QAction* moveUpAction() const { return m_moveUpAction; }
    QAction* moveDownAction() const { return m_moveDownAction; }
    QAction* formatSettingsAction() const { return m_formatSettingsAction; } // Edit / "Settings..."
    QMenu* ToolsMenuItem() const { return m_toolsMenu; }       // "Suite", or "Tools" without a suite argument
    QAction* EventsLogMenuItem() const { return m_eventsLogAction; } // "Switch Converter", or "Events Log"
    QMenu* helpMenu() const { return m_helpMenu; }
    QAction* onlineGuideAction() const { return m_onlineGuideAction; }
    QAction* keyboardShortcutsAction() const { return m_keyboardShortcutsAction; }
    QAction* supportAction() const { return m_supportAction; }
    QAction* aboutAction() const { return m_aboutAction; }
    QAction* playPauseAction() const { return m_playPauseAction; } // Space: plays or pauses the preview

    // Without a launcher to switch back to, the suite menu is the tools menu
    // with the events log.
    void useToolsMenu();
    bool showsEventsLog() const { return m_showsEventsLog; }
    // Mnemonics, the Settings... and Keyboard shortcuts items and the keys of
    // the frequent commands; the pop-up twins answer the same keys while open.
    void addKeyboardItems(QAction* cropTwin, QAction* clipTwin, QAction* moveUpTwin, QAction* moveDownTwin,
                          QAction* fileInformationTwin);
    // The commands with keys, as Help / Keyboard shortcuts lists them.
    QList<ShortcutEntry> keyboardShortcuts() const;

private:
    QMenuBar* m_mainMenuBar;
    QMenu* m_fileMenu;
    QAction* m_newListAction;
    QAction* m_addVideoFilesAction;
    QAction* m_addFolderAction;
    QAction* m_openListAction;
    QAction* m_saveListAsAction;
    QAction* m_startConversionAction;
    QAction* m_fileInformationAction;
    QAction* m_exitAction;
    QMenu* m_editMenu;
    QAction* m_cropVideoAction;
    QAction* m_clipVideoAction;
    QAction* m_removeAction;
    QAction* m_clearAllAction;
    QAction* m_renameAction;
    QAction* m_moveUpAction;
    QAction* m_moveDownAction;
    QAction* m_formatSettingsAction = nullptr;
    QMenu* m_toolsMenu;
    QAction* m_eventsLogAction;
    QMenu* m_helpMenu;
    QAction* m_onlineGuideAction;
    QAction* m_keyboardShortcutsAction = nullptr;
    QAction* m_supportAction;
    QAction* m_aboutAction;
    QAction* m_playPauseAction;
    bool m_showsEventsLog = false;
};
