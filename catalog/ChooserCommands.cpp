// The main window's profile field (opens the profile chooser) and its Settings... button.
#include "app/MainForm.h"

#include "app/Application.h"
#include "app/ModuleState.h"
#include "catalog/ProForm.h"
#include "catalog/SettingsForm.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

void TMainForm::imgProfileButtonMouseDown(QMouseEvent*)
{
    if (VideoFiles.isEmpty() || !proform)
        return;
    // A catalogue without a usable height still opens a chooser one can use.
    const int height = ProfileChooserHeight >= 60 ? ProfileChooserHeight : 470;
    proform->resize(proform->width(), height);
    const QPoint field = imgProfileField->mapToGlobal(QPoint(0, 0));
    QPoint topLeft(field.x(), field.y() - height);
    // Near the top of the screen the chooser stays on it.
    if (const QScreen* screen = QGuiApplication::screenAt(field))
        topLeft.setY(std::max(topLeft.y(), screen->availableGeometry().top()));
    proform->move(topLeft);
    proform->show();
}

void TMainForm::imgProfileButtonMouseEnter()
{
    imgProfileButton->setPixmap(Image5);
    imgProfileField->setPixmap(Image4);
}

void TMainForm::imgProfileButtonMouseLeave()
{
    imgProfileButton->setPixmap(Image2);
    imgProfileField->setPixmap(Image1);
}

void TMainForm::imgProfileFieldMouseEnter() { imgProfileField->setPixmap(Image4); }

void TMainForm::imgProfileFieldMouseLeave() { imgProfileField->setPixmap(Image1); }

void TMainForm::SettingsButtonClick()
{
    RunGuarded([] {
        if (!settingsform)
            return false;
        FormatOf(CurrentProfileInd, CurrentFormatInd); // the format edited must exist
        Dialogs().ExecModal(settingsform);
        return true;
    });
}
