#pragma once
// The profile icons: pictures need the GUI library, so they stay beside the
// windows; the text records are part of the model.

#include "model/CatalogRecords.h"

#include <QPixmap>
#include <QString>

struct ProfileIcon {
    QString id;
    QPixmap picture;
};
