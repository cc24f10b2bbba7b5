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
    skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs);
    auto* layout = new QVBoxLayout(skinFrame->Client());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    lstShortcuts = new QTreeWidget(this);
    lstShortcuts->setObjectName(QStringLiteral("lstShortcuts"));
    lstShortcuts->setRootIsDecorated(false);
    lstShortcuts->setHeaderLabels({tr("Command"), tr("Keys")});
    lstShortcuts->header()->setStretchLastSection(true);
    lstShortcuts->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lstShortcuts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    skinFrame->SetClientSize(480, 430);
    NameForReaders(lstShortcuts, windowTitle());
    ChainTabOrder({lstShortcuts, OKButton});
}

void ShortcutsWindow::ShowEntries(const QList<ShortcutEntry>& entries)
{
    lstShortcuts->clear();
    for (const ShortcutEntry& e : entries)
        new QTreeWidgetItem(lstShortcuts, {e.Command, e.Keys});
    lstShortcuts->resizeColumnToContents(0);
    if (lstShortcuts->topLevelItemCount() > 0)
        lstShortcuts->setCurrentItem(lstShortcuts->topLevelItem(0));
}
