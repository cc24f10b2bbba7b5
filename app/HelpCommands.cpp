// Help menu, About window and switching back to the suite launcher.
#include "app/MainForm.h"

void TMainForm::Help2Click() {}
void TMainForm::Support1Click() {}
void TMainForm::About1Click() {}
void TMainForm::EventsLogMenuItemClick() {}
