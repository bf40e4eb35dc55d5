/*
 * Gives each text in the current language, or its built-in French when the language file has none.
 * The LOC functions at the end go through lookup(), which has loaded() read and parse the file on
 * first need. One table, guarded by its mutex, holds the choice and the texts; setLanguage() only
 * marks it stale, so the next lookup reads again.
 */
#include "shared/localisation.h"

#include "platform/resources_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

namespace Localisation {

namespace {

struct Table {
    QMutex mutex;
    QString chosenLanguage; // empty: the system locale's
    bool loaded = false;
    QString language; // the one shown, once loaded
    QHash<QString, QString> texts;
};

Table& table()
{
    static Table t;
    return t;
}

QString askedLanguage(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    return languageOf(QLocale::system());
}

const QString kFrench = QStringLiteral("fr");

// French is built in; any other language without a file falls back to it.
void load(Table& t)
{
    // The French state is set first, so both early returns leave a usable table: no texts, hence
    // the defaults. As loaded is already true, a file that can't be opened is not tried again
    // until setLanguage().
    t.language = kFrench;
    t.texts.clear();
    t.loaded = true;
    const QString lang = askedLanguage(t.chosenLanguage);
    if (lang.isEmpty() || lang == kFrench)
        return;
    QFile file(Platform::resourcesFolder() + "/localisation/" + lang + ".txt");
    if (!file.open(QIODevice::ReadOnly))
        return;
    t.texts = parseLanguageFile(QString::fromUtf8(file.readAll()));
    t.language = lang;
}

// The caller must hold the table's mutex: nothing is locked here, and load() changes the table.
Table& loaded()
{
    Table& t = table();
    if (!t.loaded)
        load(t);
    return t;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that ends the text has nothing to escape and stays.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        switch (text[++i].unicode()) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u's': out += u' '; break;
        case u'\\': out += u'\\'; break;
        default: out += c; out += text[i]; break; // not an escape: kept as written
        }
    }
    return out;
}

} // namespace

QHash<QString, QString> parseLanguageFile(const QString& content)
{
    QHash<QString, QString> texts;
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // The first equals sign divides the line, so "A = x=y" gives key "A" and text "x=y". A
        // line without one, or with nothing before it, is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QStringView text = line.mid(eq + 1);
        // Just one space is dropped; further ones belong to the text. For a key that comes twice,
        // the later text wins.
        if (text.startsWith(u' '))
            text = text.mid(1);
        if (!text.isEmpty()) // an empty text shows in French rather than blank
            texts.insert(line.left(eq).trimmed().toString(), unescape(text));
    }
    return texts;
}

QString languageOf(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QStringLiteral("en") : QLocale::languageToCode(locale.language());
}

QString lookup(const QString& key, const QString& frenchDefault)
{
    QMutexLocker lock(&table().mutex);
    return loaded().texts.value(key, frenchDefault);
}

QString currentLanguage()
{
    QMutexLocker lock(&table().mutex);
    return loaded().language;
}

void installQtTranslations()
{
    static QTranslator qtTexts;
    // Taken out before loading, so a language without a Qt translation does not keep the previous
    // one's.
    QCoreApplication::removeTranslator(&qtTexts);
    if (qtTexts.load(QLocale(currentLanguage()), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
}

void setLanguage(const QString& lang)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    t.chosenLanguage = lang;
    t.loaded = false;
    t.texts.clear();
}

// Each entry of the list becomes a function whose key is "Localisation." and its name.
#define LOC(name, fr) \
    QString name() { return lookup(QStringLiteral("Localisation." #name), QStringLiteral(fr)); }
#include "shared/localisation_texts.inc"
#undef LOC

} // namespace Localisation
