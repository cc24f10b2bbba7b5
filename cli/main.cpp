// quorrel-convert: the command-line converter.
#include "cli/ConvertCli.h"

#include "engine/FileNames.h"
#include "platform/Translations.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    GuardStandardDescriptors();
    // File names are taken as the bytes given, UTF-8 or not.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromBytes(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    qm::InstallTranslations();
    return RunConvertCli(arguments);
}
