#include "shared/localisation.h"

#include "platform/resources_folder.h"

#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace Localisation {

namespace {

struct Table {
    QMutex mutex;
    QString chosenLanguage; // empty: the system locale's
    bool loaded = false;
    QHash<QString, QString> texts;
};

Table& table()
{
    static Table t;
    return t;
}

QString currentLanguage(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    return QLocale::languageToCode(QLocale::system().language());
}

// French is built in; any other language without a file falls back to it.
QHash<QString, QString> loadLanguage(const QString& lang)
{
    if (lang.isEmpty() || lang == QLatin1String("fr"))
        return {};
    QFile file(Platform::resourcesFolder().path() + "/localisation/" + lang + ".txt");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseLanguageFile(QString::fromUtf8(file.readAll()));
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QStringView text = line.mid(eq + 1);
        if (text.startsWith(u' '))
            text = text.mid(1);
        if (!text.isEmpty()) // an empty text shows in French rather than blank
            texts.insert(line.left(eq).trimmed().toString(), unescape(text));
    }
    return texts;
}

QString lookup(const QString& key, const QString& frenchDefault)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    if (!t.loaded) {
        t.texts = loadLanguage(currentLanguage(t.chosenLanguage));
        t.loaded = true;
    }
    return t.texts.value(key, frenchDefault);
}

void setLanguage(const QString& lang)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    t.chosenLanguage = lang;
    t.loaded = false;
    t.texts.clear();
}

#define LOC(name, fr) \
    QString name() { return lookup(QStringLiteral("Localisation." #name), QStringLiteral(fr)); }
#include "shared/localisation_texts.inc"
#undef LOC

} // namespace Localisation
