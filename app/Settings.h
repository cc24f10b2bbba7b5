#pragma once
// The few things the converter remembers between runs, kept in the settings
// store under the settings key: destination and dialog folders, the snapshot
// folder, the last chosen profile and format, and the settings of the one
// format the user changed last.

#include <QString>

class MainWindow;
class Workspace;

// "Software\Tarnwell\Tarnwell Quorrel"
extern const QString kRegistryKeyPath;

// Start-up step 15. A value of another type than expected throws QmError
// (the creation step then ends, as for any failure it does not guard).
void LoadSettings(Workspace& model, MainWindow* window);
// On closing and before shutting the computer down. A failure stops writing,
// keeps what was written and is reported ("CLM_RegDataWrite").
void SaveSettings(Workspace& model, MainWindow* window);
