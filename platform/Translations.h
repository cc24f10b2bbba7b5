#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace qm {

// The folder that holds quorrel_<lang>.qm: translations/ beside the program,
// in the build tree and the installed tree alike.
QString TranslationsFolder();

// Installs, for the given locale (by default the user's: LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), the English plural forms, then the program's
// translation and Qt's own for the first of the locale's languages that has
// one, and makes the locale the default for numbers and dates. Call once
// after the application object exists. Returns the language
// installed ("en" when none matched).
QString InstallTranslations(const QLocale& locale = QLocale::system());

// Removes what InstallTranslations installed (tests switch languages).
void RemoveTranslations();

// The language InstallTranslations installed last ("en" before any).
QString InstalledLanguage();

// A shipped file with words in it, in the installed language: folder/NAME_de.EXT
// when there is one, else folder/NAME.EXT (English).
QString FileInInstalledLanguage(const QString& folder, const QString& name, const QString& extension);

// The locale numbers shown to the user are written in: the user's, with no
// digit groups in the C locale, as the program has always written them there.
QLocale ShownLocale();

} // namespace qm
