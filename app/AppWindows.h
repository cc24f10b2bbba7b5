#pragma once
// Creating every window of the program, once, in a fixed order.

#include <QStringList>
#include <memory>

class MainWindow;
class Workspace;

// Creates the main window (which makes the other windows in order), then runs
// its loading steps, which report through the error window and the events
// log, so those exist by then. `arguments` is the command line. The windows
// work on `model`, which must outlive them.
std::unique_ptr<MainWindow> CreateAllWindows(Workspace& model, const QStringList& arguments);
