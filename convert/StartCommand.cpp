// The Start command: settles the output folder, registers one engine task per job and starts.
#include "app/MainForm.h"

void TMainForm::StartButtonClick() {}
