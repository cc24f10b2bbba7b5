#pragma once
// A window's widget found by its objectName: widgets are private to their
// window, and tests reach them as stylesheets do, by name.

#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace qmtest {

// Throws when there is none, so the test fails naming the widget.
template <class T>
T* Named(const QObject* parent, const char* name)
{
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!child)
        throw std::runtime_error(std::string("no widget named ") + name);
    return child;
}

template <class T>
T* Named(const QObject& parent, const char* name)
{
    return Named<T>(&parent, name);
}

template <class T, class Window>
T* Named(const std::unique_ptr<Window>& parent, const char* name)
{
    return Named<T>(parent.get(), name);
}

} // namespace qmtest
