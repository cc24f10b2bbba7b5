// The main window's profile field (opens the profile chooser) and its Settings... button.
#include "app/MainForm.h"

void TMainForm::imgProfileButtonMouseDown(QMouseEvent*) {}
void TMainForm::imgProfileButtonMouseEnter() {}
void TMainForm::imgProfileButtonMouseLeave() {}
void TMainForm::imgProfileFieldMouseEnter() {}
void TMainForm::imgProfileFieldMouseLeave() {}
void TMainForm::SettingsButtonClick() {}
