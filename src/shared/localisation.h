#pragma once
// Every text the user reads, by name: Localisation::Btn_Ok() and so on,
// looked up at each use, with the French text built in as the default.
// The defaults are stored as display text: no marker of any kind reaches the
// caller. Other languages come from "localisation/<lang>.txt" in the resources
// folder (its format is described at the top of en.txt).

#include <QHash>
#include <QLocale>
#include <QString>

namespace Localisation {

#define LOC(name, fr) QString name();
#include "shared/localisation_texts.inc"
#undef LOC

// The text stored under `key` ("Localisation.<Name>") in the language file of
// the current language, or `frenchDefault` when there is none. The file is read
// once, at the first lookup; safe to call from any thread.
QString lookup(const QString& key, const QString& frenchDefault);

// Chooses the language ("en", "fr", …) instead of the system locale's; the
// empty text goes back to the system locale. The file is read again at the
// next lookup.
void setLanguage(const QString& lang);

// The language a locale asks for: English under the C and POSIX locales (no
// language chosen, as on many servers and containers), else its language's
// code ("de", "fr", …).
QString languageOf(const QLocale& locale);

// The language the texts are shown in: the chosen or the system's when the
// resources hold a file for it, else French, which is built in.
QString currentLanguage();

// Makes Qt's own dialogs and buttons (file chooser, colour picker) speak the
// current language, from Qt's translations (Debian's qt6-translations-l10n);
// call again after SetLanguage. Without a translation they stay English.
void installQtTranslations();

// The texts of a language file's content, by key.
QHash<QString, QString> parseLanguageFile(const QString& content);

} // namespace Localisation
