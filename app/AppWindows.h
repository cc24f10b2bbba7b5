#pragma once
// Creating and releasing every window of the program, once, in a fixed order.

#include <QStringList>

// Creates the main window first, then every other window in order, then runs
// the main window's loading steps (which report through the error window and
// the events log, so those exist by then). `arguments` is the command line.
void CreateAllWindows(const QStringList& arguments);
// Deletes them all and clears their globals.
void DestroyAllWindows();
