/*
 * Gathers the keys of a menu bar's commands into plain pairs and shows such pairs in a modal
 * two-column list. MenuShortcuts reads the menus and ShowEntries fills the rows; ShortcutEntry is
 * the only link between them. The constructor builds the list empty, so the window has no rows
 * until ShowEntries is called.
 */
#include "app/ShortcutsWindow.h"

#include "ui/KeysAndNames.h"
#include "ui/Skin.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

void AddMenu(const QMenu* menu, QList<ShortcutEntry>& into)
{
    // Depth first: a submenu adds no row of its own, its commands land where it stands in the
    // menu. Disabled commands are listed too, as only visibility and a key count.
    for (const QAction* a : menu->actions()) {
        if (a->menu())
            AddMenu(a->menu(), into);
        else if (!a->isSeparator() && a->isVisible() && !a->shortcut().isEmpty())
            into.append({Plain(a->text()), a->shortcut().toString(QKeySequence::NativeText)});
    }
}

} // namespace

QList<ShortcutEntry> MenuShortcuts(const QMenuBar* menus, const QList<ShortcutEntry>& extra)
{
    QList<ShortcutEntry> entries;
    // Two passes put the keys that open menus ahead of all commands. "&File" gives the row "File
    // menu" with Alt+F.
    for (const QAction* top : menus->actions()) {
        if (top->menu())
            // Alt and the underlined letter opens a menu.
            entries.append({ShortcutsWindow::tr("%1 menu").arg(Plain(top->text())),
                            QKeySequence(QKeySequence::mnemonic(top->text())).toString(QKeySequence::NativeText)});
    }
    for (const QAction* top : menus->actions())
        if (top->menu())
            AddMenu(top->menu(), entries);
    entries.append(extra);
    return entries;
}

ShortcutsWindow::ShortcutsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShortcutsWindow"));
    setWindowTitle(tr("Keyboard shortcuts"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs);
    auto* layout = new QVBoxLayout(m_skinFrame->Client());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    m_shortcutsList = new QTreeWidget(this);
    m_shortcutsList->setObjectName(QStringLiteral("lstShortcuts"));
    m_shortcutsList->setRootIsDecorated(false);
    m_shortcutsList->setHeaderLabels({tr("Command"), tr("Keys")});
    m_shortcutsList->header()->setStretchLastSection(true);
    m_shortcutsList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_shortcutsList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    m_skinFrame->SetClientSize(480, 430);
    // Reads the title back, so setWindowTitle has to come first.
    NameForReaders(m_shortcutsList, windowTitle());
    ChainTabOrder({m_shortcutsList, m_okButton});
}

void ShortcutsWindow::ShowEntries(const QList<ShortcutEntry>& entries)
{
    // Clearing first lets a second call replace the rows instead of adding to them.
    m_shortcutsList->clear();
    for (const ShortcutEntry& e : entries)
        new QTreeWidgetItem(m_shortcutsList, {e.command, e.keys});
    // Measured from the rows, so it follows the filling; the Keys column stretches over the rest.
    m_shortcutsList->resizeColumnToContents(0);
    if (m_shortcutsList->topLevelItemCount() > 0)
        m_shortcutsList->setCurrentItem(m_shortcutsList->topLevelItem(0));
}
