#pragma once
// The windows keep their controls private; tests reach a control as the
// window's own tools do, by its object name.

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace qmtest {

// The child of `root` of this type and object name. A missing one throws,
// which fails the test with the name rather than crashing it.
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
T* Named(const QObject* window, const char* name)
{
    return Child<T>(window, name);
}

} // namespace qmtest
