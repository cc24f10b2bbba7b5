/*
 * Gives existing widgets keyboard and screen-reader behaviour from outside, without subclassing
 * them. ActAsControl stores a role in a dynamic property, and the factory it installs turns a
 * widget with that property into a PressableWidget, whose press action reaches the widget as a
 * Space key. WatchEvents attaches a filter that its target owns.
 */
#include "ui/KeysAndNames.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

void ChainTabOrder(std::initializer_list<QWidget*> controls)
{
    // Null entries are skipped and their neighbours joined: {a, null, c} links a to c.
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void NameForReaders(QWidget* control, const QString& name)
{
    if (!control)
        return;
    control->setAccessibleName(name);
    // The tooltip must be set before this call. It is used only when it differs from the name, and
    // a description already given is kept.
    if (!control->toolTip().isEmpty() && control->toolTip() != name && control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(control->toolTip());
}

void ReturnClicksFocusedButtons(QWidget* window)
{
    // Reaches only the buttons that exist at the time of the call, so run it after the window is
    // built.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        b->setAutoDefault(true);
}

namespace {

const char* const kRoleProperty = "qmAccessibleRole";

class PressableWidget : public QAccessibleWidget {
public:
    PressableWidget(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            return;
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(widget(), &press);
    }
    // The picture's own labels (the profile's title) read as its value.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        QStringList parts;
        for (QLabel* l : widget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (!l->text().isEmpty())
                parts << l->text();
        return parts.join(QLatin1Char(' '));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = role() == QAccessible::ComboBox || role() == QAccessible::ButtonDropDown;
        return s;
    }
};

QAccessibleInterface* PressableFactory(const QString&, QObject* object)
{
    // Null declines the object, and Qt goes on to its other factories.
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new PressableWidget(w, QAccessible::Role(role.toInt()));
}

} // namespace

void ActAsControl(QWidget* picture, QAccessible::Role role)
{
    // The static makes the installation happen once, however many pictures are set up.
    static const bool installed = (QAccessible::installFactory(PressableFactory), true);
    (void)installed;
    picture->setProperty(kRoleProperty, int(role));
    picture->setFocusPolicy(Qt::StrongFocus);
}

namespace {

class EventWatcher : public QObject {
public:
    // The target is the parent, so the watcher is deleted with it and callers keep no pointer.
    EventWatcher(QObject* target, std::function<bool(QEvent*)> handler) : QObject(target), m_handler(std::move(handler))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

void WatchEvents(QObject* target, std::function<bool(QEvent*)> handler) { new EventWatcher(target, std::move(handler)); }
