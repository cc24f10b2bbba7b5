#pragma once
// The user's special folders, by the numbers the program has always used for them.

#include <QString>

constexpr int CSIDL_PERSONAL = 5; // the user's documents
constexpr int CSIDL_MYVIDEO = 14; // the user's videos
constexpr int CSIDL_LOCAL_APPDATA = 28; // the program's own data ($XDG_DATA_HOME/quorrel)
constexpr int CSIDL_PROFILE = 40; // the user's home folder

// Path of a special folder, created when missing; empty text when the system
// gives no path for it or the folder cannot be created.
QString GetSpecialFolder(int csidl);

// Tests point a special folder elsewhere; empty text restores the system's.
void SetSpecialFolderOverride(int csidl, const QString& path);
