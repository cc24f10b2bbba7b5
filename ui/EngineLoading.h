#pragma once
// The engine loading steps that every command runs before its first engine
// call: the members of EnsureMediaLibraries and EnsurePlayerSDL, and the
// players' private SDL copies. Each returns true when the command may go on;
// on false the failure has been reported and logged and the command ends.
// They load from the workspace's library folder and report through it.

#include <QString>

class MediaComponent;
class MediaPlayer;
class Workspace;
class WorkFolders;

// The folder, ending in "/", that holds the players' SDL copies: a private
// folder of this user ($XDG_RUNTIME_DIR/quorrel, else the temporary folder
// + "quorrel-<uid>", made with mode 0700). Empty, with the reason, when that
// folder cannot be made or is not a folder only this user can use.
QString SDLCopyFolder(const WorkFolders& folders, QString* reason = nullptr);

// The file name "SDL_<n>.so". Before returning, copies the installed SDL2
// library (InstalledSDLLibrary) to SDLCopyFolder() under that name when no
// file of that name is there; a missing library or a failed copy is not
// reported here (the load that follows fails instead).
QString PrepareSDLCopy(const WorkFolders& folders, int n);

// EnsureMediaLibraries members, by command.
// Start-up (last creation step): tests and loads through the encoder.
bool EnsureMediaLibrariesAtStartup(Workspace& model, MediaComponent& encoder);
// Adding files: tests the preview player, loads through the encoder; a load
// made here registers the picture filters (brightness and contrast first).
bool EnsureMediaLibrariesForAddingFiles(Workspace& model, MediaComponent& player, MediaComponent& encoder);
// The main window's preview: the preview player itself; logs before reporting.
bool EnsureMediaLibrariesForPreview(Workspace& model, MediaComponent& player);
// The crop editor's source player (originalPlayer) and output player (outputPlayer).
bool EnsureMediaLibrariesForCropSource(Workspace& model, MediaComponent& player1);
bool EnsureMediaLibrariesForCropOutput(Workspace& model, MediaComponent& player2);
// The trim editor's player, which also loads the installed SDL library itself.
bool EnsureMediaLibrariesForTrim(Workspace& model, MediaPlayer& player2);

// EnsurePlayerSDL members: the player's own SDL copy (numbers 0 to 3).
bool EnsurePlayerSDLForAddingFiles(Workspace& model, MediaPlayer& player);   // copy 0
bool EnsurePlayerSDLForCropSource(Workspace& model, MediaPlayer& player1);   // copy 1
bool EnsurePlayerSDLForCropOutput(Workspace& model, MediaPlayer& player2);   // copy 2
bool EnsurePlayerSDLForTrim(Workspace& model, MediaPlayer& player2);         // copy 3
