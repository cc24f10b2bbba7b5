#include <gtest/gtest.h>

#include "platform/Translations.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    // Every test runs without a display and with its own settings and folders,
    // so a developer's real settings are never touched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // English texts whatever the developer's language; a test of another
    // language sets it for itself (and the programs it starts).
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC", "LC_TIME",
                             "LC_COLLATE", "LC_MONETARY"})
        qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    QApplication app(argc, argv);
    qm::InstallTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
