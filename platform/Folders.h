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

// The videos folder the desktop's user-dirs file names (what `xdg-user-dir
// VIDEOS` prints): XDG_VIDEOS_DIR in user-dirs.dirs of the configuration
// folder. Empty when the file names none, names the home folder itself (a
// folder the user turned off) or a folder that does not exist.
QString DesktopVideosFolder();

// Tests read another user-dirs file; empty text restores the desktop's.
void SetUserDirsFileOverride(const QString& file);

// Why the private folder below cannot be used.
enum class PrivateFolderProblem { None, CannotBeMade, NotAFolder, OtherOwner, OpenToOthers };

// The user's private folder for the program's run-time files (SDL copies, the
// socket of the running converter): $XDG_RUNTIME_DIR/quorrel/, or without one
// `tempFolder` + "quorrel-<uid>/", made with mode 0700. It is returned, ending
// in "/", only when it is a real folder (not a link) of this user with no
// access for others; otherwise empty, with the folder and the problem.
QString PrivateRuntimeFolder(const QString& tempFolder, QString* folderTried = nullptr,
                             PrivateFolderProblem* problem = nullptr);
