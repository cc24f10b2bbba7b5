// The preview player, snapshots, and the commands that open the editors and
// the file information window.
#include "app/MainForm.h"

void TMainForm::PlayButtonClick() {}
void TMainForm::PauseButtonClick() {}
void TMainForm::StopButtonClick() {}
void TMainForm::VideoTrackBarStartDragButton() {}
void TMainForm::VideoTrackBarLastChange() {}
void TMainForm::VolumeTrackBarChange() {}
void TMainForm::spSkinMenuButton1Click() {}
void TMainForm::Item22Click() {}
void TMainForm::Item32Click() {}
void TMainForm::JPEG1Click() {}
void TMainForm::BMP1Click() {}
void TMainForm::EditButtonClick() {}
void TMainForm::ClipButtonClick() {}
void TMainForm::FileInformation1Click() {}
