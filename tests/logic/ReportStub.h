#pragma once
#include "app/Reporting.h"

#include <QList>
#include <QPair>
#include <QString>

// Reports made through ReportError while the stub is in force: message, mark.
extern QList<QPair<QString, QString>> gReports;
