#pragma once
// The windows keep their controls private; tests reach a control as the
// window's own tools and stylesheets do, by its object name.

#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace qmtest {

// The child of `root` of this type and object name. A missing one throws,
// which fails the test naming the control rather than crashing it.
template <class T>
T* Child(const QObject* root, const char* name)
{
    T* found = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

template <class T>
T* Child(const QObject& root, const char* name)
{
    return Child<T>(&root, name);
}

template <class T>
T* Named(const QObject* root, const char* name)
{
    return Child<T>(root, name);
}

template <class T>
T* Named(const QObject& root, const char* name)
{
    return Child<T>(&root, name);
}

template <class T, class Window>
T* Named(const std::unique_ptr<Window>& root, const char* name)
{
    return Child<T>(root.get(), name);
}

} // namespace qmtest
