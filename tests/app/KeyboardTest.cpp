#include "AppFixture.h"
#include "tests/support/KeysAndNames.h"
#include "app/ErrorWindow.h"
#include "app/EventsLogWindow.h"
#include "catalog/FormatSettingsWindow.h"
#include "catalog/ProfileChooser.h"
#include "convert/ProgressWindow.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "jobs/JobGrid.h"
#include <QDialog>
#include <iostream>

using KeyboardProbe = ReportingAppTest;
TEST_F(KeyboardProbe, Print)
{
    MainWindow& form = Start();
    form.AddFiles({SmallAvClip(QStringLiteral("keys_av.mp4"))});
    WaitForAdding(form);
    form.sgList->setCurrentJob(0);
    form.trimEditor()->JobIndex = 0;
    Fake->OnModal = [](QDialog*) { return int(QDialog::Accepted); };
    form.showFileInformation();
    QList<QWidget*> ws = {&form, form.progressWindow(), form.cropEditor(), form.trimEditor(), form.formatSettingsWindow(),
                          form.profileChooser(), form.errorWindow(), form.fileInfoWindow(), form.eventsLogWindow()};
    for (QWidget* w : ws) {
        w->show();
        QTest::qWait(50);
        std::cout << "== " << w->objectName().toStdString() << "\n  tab: " << qmtest::TabStops(w).join(", ").toStdString()
                  << "\n  unnamed: " << qmtest::UnnamedInteractiveObjects(w).join("\n    ").toStdString() << "\n";
        if (w != &form) w->hide();
    }
}
