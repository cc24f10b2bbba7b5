// bundle: the suite launcher.

#include "launcher/LauncherWindow.h"

#include <QApplication>

// Shows the launcher window without blocking, then runs the event loop until that dialog finishes,
// whose signal quits the application.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bundle"));
    QApplication::setDesktopFileName(QStringLiteral("ambervane-bundle"));
    LauncherWindow form;
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
