// bundle: the suite launcher.

#include "launcher/LauncherWindow.h"
#include "platform/Translations.h"
#include "QuorrelVersion.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

// --help and --version, GNU style, answered before any window exists.
bool AnsweredInformationOption(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("bundle (Ambervane) " QM_VERSION "\n" QM_COPYRIGHT "\n", stdout);
            return true;
        }
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs("Usage: bundle\n"
                       "Shows the Ambervane suite's Welcome window, which starts the converter\n"
                       "the user picks: Tarnwell Quorrel or Skellow.\n"
                       "\n"
                       "  -h, --help     show this text and exit\n"
                       "      --version  show the version and exit\n",
                       stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (AnsweredInformationOption(argc, argv))
        return 0;
    QApplication app(argc, argv);
    qm::InstallTranslations();
    QApplication::setApplicationName(QStringLiteral("bundle"));
    QApplication::setDesktopFileName(QStringLiteral("ambervane-bundle"));
    LauncherWindow form;
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
