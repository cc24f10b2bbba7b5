#pragma once
// What a keyboard user and a screen reader meet in a window: the controls Tab
// reaches, in order, and the interactive objects of the accessible tree that
// carry no name.

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace qmtest {

// A control as the tables name it: its object name, else its class.
inline QString ControlName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The controls Tab reaches from the first stop of the window's focus chain,
// pressing Tab on the focused control until the focus comes back round.
inline QStringList TabStops(QWidget* window, int limit = 60)
{
    QWidget* first = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window) {
            first = w;
            break;
        }
    QStringList stops;
    if (!first)
        return stops;
    first->setFocus(Qt::TabFocusReason);
    QWidget* at = window->focusWidget();
    for (int i = 0; at && i < limit; ++i) {
        stops << ControlName(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = window->focusWidget();
        if (at == first)
            break;
    }
    return stops;
}

// Roles a user acts on, which a screen reader must be able to name.
inline bool IsInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

inline void CollectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed, int depth)
{
    if (!node || !node->isValid() || depth > 40 || node->state().invisible)
        return;
    const QString here = path + QLatin1Char('/') +
                         (node->object() ? (node->object()->objectName().isEmpty()
                                                ? QString::fromLatin1(node->object()->metaObject()->className())
                                                : node->object()->objectName())
                                         : QStringLiteral("?"));
    if (IsInteractiveRole(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("%1 (role %2)").arg(here).arg(int(node->role()));
    // A table's cells are named by their contents; its own name and headers are what matter.
    if (node->role() == QAccessible::Table)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), here, unnamed, depth + 1);
}

// The interactive objects under a shown window that a screen reader cannot name.
inline QStringList UnnamedInteractiveObjects(QWidget* window)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), QString(), unnamed, 0);
    return unnamed;
}

} // namespace qmtest
