#pragma once
// Everything one run of a front end works on: the catalogue, the job list,
// the folders, the events log and how failures are told. The program makes one
// and hands it to its windows (or to the command-line converter); nothing
// else holds program state.

#include "model/Catalog.h"
#include "model/ConversionRun.h"
#include "model/EventsLog.h"
#include "model/JobList.h"
#include "model/Reporter.h"
#include "model/WorkFolders.h"

#include <QString>

class Workspace {
public:
    Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Catalog catalog;
    JobList jobs;
    WorkFolders folders;
    EventsLog events;
    // The conversion run going on or last run; it keeps its jobs' status.
    ConversionRun run{&jobs};
    // Set by the front end: the error window and the events log, or the terminal.
    Reporter reporter;

    QString outputFolder;     // where the run being built writes
    QString snapshotFolder;   // where snapshots go ("ScreenShotsPath")
    QString openDialogFilter; // "title|patterns|..." of the add-files dialog
    QString settingsKeyPath;  // the settings key, once loading began
    int jpegSnapshotCount = 0;
    int bmpSnapshotCount = 0;

    // A caught failure with its code line mark ("CLM_..."); without a
    // listener it goes to the standard error stream.
    void reportError(const QString& message, const QString& codeLineMark) const;
    // One action line in the events log (the time, "-> ", the text).
    void logAction(const QString& text) { events.appendAction(text); }
    // One line as it stands; "" adds an empty line.
    void logLine(const QString& line) { events.appendLine(line); }
    // A Reporter that reports through this workspace (for code that takes one).
    Reporter asReporter();
};
