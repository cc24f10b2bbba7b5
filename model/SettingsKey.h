#pragma once
// Where the program keeps what it remembers between runs, in the settings store.

#include <QString>

inline const QString kSettingsKeyPath = QStringLiteral("Software\\Tarnwell\\Tarnwell Quorrel");
