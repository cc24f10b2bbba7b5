#pragma once
// The system's SDL2 library, from which each player's private copy is made:
// the package ships no SDL of its own, so the distribution's security fixes
// reach every player.

#include <QString>

// Full path of "libSDL2-2.0.so.0" as the dynamic loader finds it (its search
// path, cache and LD_LIBRARY_PATH). Empty when it finds none, with the
// loader's reason. Asked once; the answer holds for the whole run.
QString InstalledSDLLibrary(QString* reason = nullptr);

// Tests stand in another file (or a missing one) for the loader's answer;
// empty text restores it.
void SetInstalledSDLLibraryForTests(const QString& path);
