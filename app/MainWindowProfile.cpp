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
    if (m_model.jobs.isEmpty() || !m_profileChooser)
        return;
    // A catalogue without a usable height still opens a chooser one can use.
    const int height = m_model.catalog.chooserHeight() >= 60 ? m_model.catalog.chooserHeight() : 470;
    m_profileChooser->resize(m_profileChooser->width(), height);
    const QPoint field = m_outputPanel->imgProfileField()->mapToGlobal(QPoint(0, 0));
    QPoint topLeft(field.x(), field.y() - height);
    // Near the top of the screen the chooser stays on it.
    if (const QScreen* screen = QGuiApplication::screenAt(field))
        topLeft.setY(std::max(topLeft.y(), screen->availableGeometry().top()));
    m_profileChooser->move(topLeft);
    m_profileChooser->show();
}

void MainWindow::showFormatSettings()
{
    RunGuarded([this] {
        if (!m_formatSettingsWindow)
            return false;
        const CatalogChoices& choices = m_model.catalog.choices();
        m_model.catalog.formatOf(choices.currentProfile, choices.currentFormat); // the format edited must exist
        Dialogs().ExecModal(m_formatSettingsWindow);
        return true;
    });
}
