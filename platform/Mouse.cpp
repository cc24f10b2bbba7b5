#include "platform/Mouse.h"

#include <QGuiApplication>

namespace {
std::optional<bool> gFixed;
}

void SetPrimaryMouseButtonForTesting(std::optional<bool> down) { gFixed = down; }

bool IsPrimaryMouseButtonDown()
{
    if (gFixed)
        return *gFixed;
    // The window system reports logical buttons: with swapped buttons the
    // physical right button already arrives as the left one.
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}
