// The main window's profile field (opens the profile chooser) and its Settings... button.
#include "app/MainWindow.h"
#include "app/OutputPanel.h"

#include "app/Application.h"
#include "model/Workspace.h"
#include "catalog/ProfileChooser.h"
#include "catalog/FormatSettingsWindow.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

void MainWindow::openProfileChooser(QMouseEvent*)
{
    if (FModel.jobs.isEmpty() || !FProfileChooser)
        return;
    // A catalogue without a usable height still opens a chooser one can use.
    const int height = FModel.catalog.chooserHeight() >= 60 ? FModel.catalog.chooserHeight() : 470;
    FProfileChooser->resize(FProfileChooser->width(), height);
    const QPoint field = m_outputPanel->imgProfileField()->mapToGlobal(QPoint(0, 0));
    QPoint topLeft(field.x(), field.y() - height);
    // Near the top of the screen the chooser stays on it.
    if (const QScreen* screen = QGuiApplication::screenAt(field))
        topLeft.setY(std::max(topLeft.y(), screen->availableGeometry().top()));
    FProfileChooser->move(topLeft);
    FProfileChooser->show();
}

void MainWindow::showFormatSettings()
{
    RunGuarded([this] {
        if (!FFormatSettingsWindow)
            return false;
        const CatalogChoices& choices = FModel.catalog.choices();
        FModel.catalog.formatOf(choices.CurrentProfile, choices.CurrentFormat); // the format edited must exist
        Dialogs().ExecModal(FFormatSettingsWindow);
        return true;
    });
}
