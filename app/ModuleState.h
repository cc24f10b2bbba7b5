#pragma once
// The module state kept by the main window's unit for the whole run. Every
// subsystem names these directly; all of it is touched on the user-interface
// thread only.

#include "catalog/CatalogTypes.h"
#include "model/Job.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class MainWindow;

extern QList<Job> VideoFiles;
extern QList<Format> FormatCatalog;
extern QList<Profile> ProfileCatalog;
extern QList<ProfileIcon> ProfileIcons;
extern QList<bool> FormatAssigned;
extern std::int32_t CurrentProfileInd, CurrentFormatInd;
extern std::int32_t RecentProfileInd, RecentFormatInd;
extern std::int32_t LastEditedProfileInd, LastEditedFormatInd;
extern QStringList SavedFormatSettings; // nine texts
extern QString ScreenShotsFolder;
extern QString TempFolder;
extern QStringList* ReportHistory; // created by the creation step
extern QString OpenDialogFilter;
extern std::int32_t ProfileChooserHeight;
extern QString RegistryKeyPath;
extern std::int32_t SnapshotJpegCounter, SnapshotBmpCounter;

// Folders derived at start-up (creation step of the main window). ProgramFolder
// ends with a separator; the others do not. A test may set ProgramFolder before
// the main window is created to run the program from another tree.
extern QString ProgramFolder;
extern QString ProfilesFolder;       // ProgramFolder + "quorrel-profiles"
extern QString CommonDataFolder;     // ProgramFolder + "common-data"
extern QString LibAVFolder;          // ProgramFolder + "LibAV"
extern QString DocumentsFolder;      // the user's documents
extern QString WorkFolder;           // DocumentsFolder + "/Tarnwell/Tarnwell Quorrel"
extern QString DefaultOutputFolder;  // WorkFolder + "/Output"
extern QString DefaultSnapshotFolder; // WorkFolder + "/ScreenShots"
extern QString VideosFolder;         // the user's videos

// The main window, once created.
extern MainWindow* TheMainWindow;

// Puts every value above back to its initial value (tests start from a clean state).
void ResetModuleState();

// Checked access: an index past the end throws QmError instead of crashing.
Job& JobAt(int index);
Profile& ProfileAt(int index);
Format& FormatOf(int profileInd, int formatInd);
// The format a job converts to.
Format& JobFormat(const Job& job);
