#pragma once
// The Help menu and the suite's commands of the main window: the online
// guide, the support page, About, Keyboard shortcuts, the events log (Tools
// menu) and Switch Converter back to the suite's launcher.

#include <QList>
#include <QObject>

class MainWindow;
class ShortcutsWindow;
struct ShortcutEntry;

class HelpCommands : public QObject {
    Q_OBJECT
public:
    explicit HelpCommands(MainWindow& window);

    void openOnlineGuide();
    void openSupportPage();
    void showAbout();
    // Starts the program the suite argument names and closes this one.
    void switchConverter();
    void showEventsLog();
    // The commands with keys, as Help / Keyboard shortcuts lists them.
    QList<ShortcutEntry> keyboardShortcuts() const;
    void showKeyboardShortcuts();
    // Made the first time the shortcuts are shown.
    ShortcutsWindow* shortcutsWindow() const { return m_shortcutsWindow; }

private:
    MainWindow& m_window;
    ShortcutsWindow* m_shortcutsWindow = nullptr;
};
