#pragma once
// A window's widget found by its object name, as tests reach private widgets.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace qmtest {

template <class T>
T* Named(const QObject* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << window->objectName().toStdString() << " has no " << name;
    return child;
}

} // namespace qmtest
