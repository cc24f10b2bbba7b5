#pragma once
// Help > Keyboard shortcuts: every key the converter answers, by command.

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class SkinFrame;

struct ShortcutEntry {
    QString command;
    QString keys; // as the menus show them
};

// The menu bar's commands that have keys, menu by menu, followed by `extra`.
QList<ShortcutEntry> MenuShortcuts(const QMenuBar* menus, const QList<ShortcutEntry>& extra);

class ShortcutsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsWindow(QWidget* parent = nullptr);
    void ShowEntries(const QList<ShortcutEntry>& entries);

private:
    // Each widget's object name is its member's name (the frame's is "SkinFrame"):
    // tests find them by it.
    SkinFrame* m_skinFrame;
    QTreeWidget* m_shortcutsList; // Command, Keys
    QPushButton* m_okButton;
};
