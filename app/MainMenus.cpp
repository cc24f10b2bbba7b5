/*
 * Builds the window's menu bar in stages and leaves the items for others to connect. The
 * constructor creates the menus, a first few keys and the Play/Pause action, with the job commands
 * disabled. An optional useToolsMenu() then turns the suite menu into the tools menu. After it,
 * addKeyboardItems() adds mnemonics, two more items and the remaining keys, reading the
 * m_showsEventsLog flag that useToolsMenu() sets, so that order matters. keyboardShortcuts() hands
 * the finished bar and some extra rows on to be listed.
 */
#include "app/MainMenus.h"

#include "app/PanelParts.h"
#include "app/ShortcutsWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The same key on a menu item and on its twin in the grid's pop-up menu,
// where it answers only while that menu is open.
void GiveKeys(QAction* item, QAction* popupTwin, const QList<QKeySequence>& keys)
{
    // Replaces whatever keys the item had instead of adding to them.
    item->setShortcuts(keys);
    if (popupTwin) {
        popupTwin->setShortcuts(keys);
        // With the default window-wide context, item and twin would both claim the key; Qt treats
        // that as ambiguous and triggers neither.
        popupTwin->setShortcutContext(Qt::WidgetShortcut);
    }
}

} // namespace

MainMenus::MainMenus(QWidget* window) : QObject(window)
{
    m_mainMenuBar = new QMenuBar(window);
    m_mainMenuBar->setObjectName(QStringLiteral("mainMenuBar"));
    // Keeps the bar inside the window even on platforms such as macOS, where Qt would otherwise
    // move it to the system's menu bar.
    m_mainMenuBar->setNativeMenuBar(false);

    m_fileMenu = m_mainMenuBar->addMenu(tr("File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_newListAction = AddItem(m_fileMenu, "newListAction", tr("New list"));
    m_addVideoFilesAction = AddItem(m_fileMenu, "addVideoFilesAction", tr("Add video files"));
    m_addFolderAction = AddItem(m_fileMenu, "addFolderAction", tr("Add folder..."));
    m_openListAction = AddItem(m_fileMenu, "openListAction", tr("Open list..."));
    m_saveListAsAction = AddItem(m_fileMenu, "saveListAsAction", tr("Save list as..."));
    m_startConversionAction = AddItem(m_fileMenu, "startConversionAction", tr("Start Conversion"));
    m_fileInformationAction = AddItem(m_fileMenu, "fileInformationAction", tr("File Information"));
    m_fileMenu->addSeparator();
    m_exitAction = AddItem(m_fileMenu, "exitAction", tr("Exit"));

    m_editMenu = m_mainMenuBar->addMenu(tr("Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_cropVideoAction = AddItem(m_editMenu, "cropVideoAction", tr("Crop Video..."));
    m_clipVideoAction = AddItem(m_editMenu, "clipVideoAction", tr("Clip Video..."));
    // This separator is the third entry of the menu (index 2), and addKeyboardItems() inserts by
    // that position; an item added above it shifts the place.
    m_editMenu->addSeparator();
    m_removeAction = AddItem(m_editMenu, "removeAction", tr("Remove"));
    m_clearAllAction = AddItem(m_editMenu, "clearAllAction", tr("Clear All"));
    m_renameAction = AddItem(m_editMenu, "renameAction", tr("Rename"));
    m_editMenu->addSeparator();
    m_moveUpAction = AddItem(m_editMenu, "moveUpAction", tr("Move Up"));
    m_moveDownAction = AddItem(m_editMenu, "moveDownAction", tr("Move Down"));

    m_toolsMenu = m_mainMenuBar->addMenu(tr("Suite"));
    m_toolsMenu->setObjectName(QStringLiteral("ToolsMenuItem"));
    m_eventsLogAction = AddItem(m_toolsMenu, "EventsLogMenuItem", tr("Switch Converter"));

    m_helpMenu = m_mainMenuBar->addMenu(tr("Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_onlineGuideAction = AddItem(m_helpMenu, "onlineGuideAction", tr("Online Guide"));
    // Index 1 of this menu, the position addKeyboardItems() inserts at.
    m_helpMenu->addSeparator();
    m_supportAction = AddItem(m_helpMenu, "supportAction", tr("Support"));
    m_helpMenu->addSeparator();
    m_aboutAction = AddItem(m_helpMenu, "aboutAction", tr("About"));

    // Keys for the commonest commands; the menus show them beside their items.
    m_addVideoFilesAction->setShortcut(QKeySequence::Open);
    m_exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // A disabled action ignores its shortcut, so Delete and F2 do nothing until these items are
    // enabled.
    m_removeAction->setShortcut(QKeySequence::Delete);
    m_renameAction->setShortcut(QKeySequence(Qt::Key_F2));
    m_playPauseAction = new QAction(tr("Play/Pause"), window);
    m_playPauseAction->setObjectName(QStringLiteral("playPauseAction"));
    m_playPauseAction->setShortcut(QKeySequence(Qt::Key_Space));
    // The action sits in no menu, and a shortcut works only once its action belongs to a widget,
    // so the window itself takes it.
    window->addAction(m_playPauseAction);

    // Commands that need a job start disabled; the job list enables them.
    for (QAction* a : {m_startConversionAction, m_fileInformationAction, m_cropVideoAction, m_clipVideoAction,
                       m_removeAction, m_clearAllAction, m_renameAction, m_moveUpAction, m_moveDownAction})
        a->setEnabled(false);
}

// Call it before addKeyboardItems(): afterwards, these plain titles would wipe out the menu's
// mnemonic, and the events log would get no key.
void MainMenus::useToolsMenu()
{
    m_showsEventsLog = true;
    m_toolsMenu->setTitle(tr("Tools"));
    m_eventsLogAction->setText(tr("Events Log"));
}

// Call it once, since each call inserts both new items again. Until then formatSettingsAction()
// and keyboardShortcutsAction() return null.
void MainMenus::addKeyboardItems(QAction* cropTwin, QAction* clipTwin, QAction* moveUpTwin, QAction* moveDownTwin,
                                 QAction* fileInformationTwin)
{
    // Alt and the underlined letter opens a menu instead of typing into a field.
    m_fileMenu->setTitle(tr("&File"));
    m_editMenu->setTitle(tr("&Edit"));
    m_toolsMenu->setTitle(m_showsEventsLog ? tr("&Tools") : tr("&Suite"));
    m_helpMenu->setTitle(tr("&Help"));

    m_formatSettingsAction = new QAction(tr("Settings..."), m_editMenu);
    m_formatSettingsAction->setObjectName(QStringLiteral("formatSettingsAction"));
    // The entries are Crop (0), Clip (1) and the separator (2), so the new item lands right after
    // Clip, within the first group. Were index 2 absent, value() would give null and the item
    // would go to the end.
    m_editMenu->insertAction(m_editMenu->actions().value(2), m_formatSettingsAction);
    m_keyboardShortcutsAction = new QAction(tr("Keyboard shortcuts"), m_helpMenu);
    m_keyboardShortcutsAction->setObjectName(QStringLiteral("keyboardShortcutsAction"));
    // Index 1 is the separator after Online Guide, so the item joins that first group.
    m_helpMenu->insertAction(m_helpMenu->actions().value(1), m_keyboardShortcutsAction);

    // Qt tells the main Return key from the keypad's Enter, so both are bound.
    GiveKeys(m_startConversionAction, nullptr,
             {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    GiveKeys(m_cropVideoAction, cropTwin, {QKeySequence(Qt::CTRL | Qt::Key_E)});
    GiveKeys(m_clipVideoAction, clipTwin, {QKeySequence(Qt::CTRL | Qt::Key_T)});
    GiveKeys(m_moveUpAction, moveUpTwin, {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    GiveKeys(m_moveDownAction, moveDownTwin, {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    GiveKeys(m_fileInformationAction, fileInformationTwin, {QKeySequence(Qt::CTRL | Qt::Key_I)});
    GiveKeys(m_formatSettingsAction, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Comma)});
    GiveKeys(m_onlineGuideAction, nullptr, {QKeySequence(Qt::Key_F1)});
    GiveKeys(m_keyboardShortcutsAction, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_F1)});
    // Only the events log has a key: switching to the launcher is no frequent command.
    if (m_showsEventsLog)
        m_eventsLogAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
}

QList<ShortcutEntry> MainMenus::keyboardShortcuts() const
{
    // The rows spelled out here have no menu item in the bar. The Space row repeats the key the
    // constructor gives Play/Pause, so change both together. NativeText writes the keys the way
    // the platform shows them.
    return MenuShortcuts(m_mainMenuBar,
                         {{tr("Play/Pause the preview"), QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)},
                          {tr("Open the profile list (on the profile field)"), tr("Return, Space, F4")},
                          {tr("Choose in the profile list"), tr("Arrows, Return, Escape")},
                          {tr("Pause the conversion (progress window)"),
                           QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText)},
                          {tr("Next / previous control"), tr("Tab, Shift+Tab")}});
}
