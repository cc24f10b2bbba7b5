// The engine components of the main window and the loading of the media libraries.
#include "app/MainForm.h"

void TMainForm::CreateEngineComponents() {}
void TMainForm::DestroyEngineComponents() {}
void TMainForm::LoadMediaLibrariesAtStartup() {}
