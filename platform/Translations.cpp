/*
 * Loads the translators for a locale and remembers which language they speak. InstallTranslations
 * first undoes an earlier run, then makes the locale the default and stacks the English plurals,
 * the program's texts and Qt's own; Qt searches the translator installed last first. The
 * translators and the language code are static state shared by the functions here.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace qm {
namespace {

QString& LanguageInstalled()
{
    static QString language = QStringLiteral("en");
    return language;
}

// Owns the translators: installTranslator keeps only a pointer, so they must stay here as long as
// they are installed.
std::vector<std::unique_ptr<QTranslator>>& Installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

bool Install(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    Installed().push_back(std::move(translator));
    return true;
}

} // namespace

QString TranslationsFolder()
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    // Tests run from the build tree's tests/, beside its bin/.
    const QString besideParent = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/translations");
    // With neither folder there, the path beside the program is returned anyway; loading from it
    // then fails and the texts stay English.
    return QFileInfo(besideParent).isDir() ? QDir(besideParent).canonicalPath() : besideProgram;
}

QString InstallTranslations(const QLocale& locale)
{
    RemoveTranslations();
    // Numbers, sizes and times are then written the way the texts speak.
    QLocale::setDefault(locale);
    const QString folder = TranslationsFolder();
    // English plural forms sit under every language, so "%n file(s)" reads
    // right wherever a translation is missing.
    Install(QStringLiteral("quorrel_en.qm"), folder);
    // uiLanguages() gives the user's list in order of preference
    // ("de-Latn-DE", "de-DE", ...); the program ships one file per language.
    for (const QString& uiLanguage : locale.uiLanguages()) {
        const QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).toLower();
        // English ends the search, since the source texts need no file: for en-GB, de-DE the
        // result is en even where quorrel_de.qm exists.
        if (language == QLatin1String("en") || language == QLatin1String("c"))
            return LanguageInstalled() = QStringLiteral("en");
        const QString file = QStringLiteral("quorrel_") + language + QStringLiteral(".qm");
        if (QFileInfo::exists(folder + QLatin1Char('/') + file) && Install(file, folder)) {
            // The result is not checked: without Qt's file the program's own texts are still
            // translated.
            Install(QStringLiteral("qtbase_") + language + QStringLiteral(".qm"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return LanguageInstalled() = language;
        }
    }
    return LanguageInstalled() = QStringLiteral("en");
}

QLocale ShownLocale()
{
    QLocale locale;
    // 1234567 is then written without separators, not as 1,234,567.
    if (locale.language() == QLocale::C)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString InstalledLanguage()
{
    return LanguageInstalled();
}

QString FileInInstalledLanguage(const QString& folder, const QString& name, const QString& extension)
{
    // The extension brings its own dot: help with .html in de gives help_de.html.
    const QString english = folder + QLatin1Char('/') + name + extension;
    if (LanguageInstalled() == QLatin1String("en"))
        return english;
    const QString translated = folder + QLatin1Char('/') + name + QLatin1Char('_') + LanguageInstalled() + extension;
    return QFileInfo::exists(translated) ? translated : english;
}

void RemoveTranslations()
{
    // Detached from the application before clear() destroys them. The default locale set by
    // InstallTranslations stays.
    for (const auto& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    LanguageInstalled() = QStringLiteral("en");
}

} // namespace qm
