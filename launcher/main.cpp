// bundle: the suite launcher.

#include "launcher/LauncherWindow.h"
#include "platform/Translations.h"
#include "QuorrelVersion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstring>

namespace {

// None is the ordinary start: only that answer lets main() go on to build the window.
enum class InformationOption { None, Help, Version };

// --help and --version, GNU style, answered before any window exists.
InformationOption AskedInformation(int argc, char** argv)
{
    // The first match decides, so "--help --version" prints the help. A bare "--" ends the
    // options, and arguments that match nothing are passed over, so the window still opens.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return InformationOption::Version;
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return InformationOption::Help;
    }
    return InformationOption::None;
}

QString HelpText()
{
    // The option names stay as typed; only their descriptions are translated,
    // in a column wide enough for every language.
    const auto option = [](const char* names, const QString& description) {
        // The width -13 pads on the right: "-h, --help" has 10 characters and gets three spaces, "
        // --version" has exactly 13, so both descriptions start in the same column.
        return QStringLiteral("  %1  %2\n").arg(QLatin1String(names), -13).arg(description);
    };
    return QCoreApplication::translate("bundle", "Usage: bundle") + QLatin1Char('\n') +
           QCoreApplication::translate("bundle",
                                       "Shows the Ambervane suite's Welcome window, which starts the converter\n"
                                       "the user picks: Tarnwell Quorrel or Skellow.") +
           QStringLiteral("\n\n") +
           option("-h, --help", QCoreApplication::translate("bundle", "show this text and exit")) +
           option("    --version", QCoreApplication::translate("bundle", "show the version and exit"));
}

} // namespace

int main(int argc, char** argv)
{
    // This comes before QApplication is built, because that class needs a display and would fail
    // on a bare console.
    if (const InformationOption asked = AskedInformation(argc, argv); asked != InformationOption::None) {
        // No window and no display: a core application is enough to translate.
        QCoreApplication core(argc, argv);
        // The translators must be in place before HelpText() runs, since translate() looks each
        // text up at the moment of the call.
        qm::InstallTranslations();
        const QString text = asked == InformationOption::Version
                                 ? QStringLiteral("bundle (Ambervane) " QM_VERSION "\n" QM_COPYRIGHT "\n")
                                 : HelpText();
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for fputs.
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    qm::InstallTranslations();
    QApplication::setApplicationName(QStringLiteral("bundle"));
    QApplication::setDesktopFileName(QStringLiteral("ambervane-bundle"));
    LauncherWindow form;
    // However the dialog ends, finished() fires and stops the event loop; the form lives on the
    // stack until exec() has returned.
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
