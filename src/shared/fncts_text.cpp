#include "shared/fncts_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

namespace Fncts {

namespace {

// Length of the well-formed UTF-8 character that starts at byte i, 0 when
// none does. Skipping a single byte then loses nothing: continuation bytes
// never start a character, so they go one by one after it.
qsizetype utf8Length(QByteArrayView bytes, qsizetype i)
{
    const uchar lead = uchar(bytes[i]);
    if (lead < 0x80)
        return 1;
    int need = 0;
    uchar lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0; // overlong
        if (lead == 0xED) hi = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90; // overlong
        if (lead == 0xF4) hi = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    for (qsizetype k = 1; k <= need; ++k) {
        if (i + k >= bytes.size())
            return 0;
        const uchar c = uchar(bytes[i + k]);
        if (c < lo || c > hi)
            return 0;
        lo = 0x80;
        hi = 0xBF;
    }
    return need + 1;
}

} // namespace

QString NettoiBadEncod(QByteArrayView text)
{
    QByteArray clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = utf8Length(text, i);
        if (length > 0)
            clean.append(text.sliced(i, length));
        i += qMax<qsizetype>(length, 1);
    }
    return QString::fromUtf8(clean);
}

QString MyCstr(bool value, qint8 style)
{
    switch (style) {
    case 0: return value ? QStringLiteral("True") : QStringLiteral("False");
    case 1: return value ? QStringLiteral("1") : QStringLiteral("0");
    case 2: return value ? QStringLiteral("Y") : QStringLiteral("N");
    default: return QString();
    }
}

bool BoolFromText(const QString& text)
{
    return text.compare(u"True", Qt::CaseInsensitive) == 0 || text == u"1"
        || text.startsWith(u'Y', Qt::CaseInsensitive);
}

bool VerifNbreEnt(const QString& text, qint16 lastIndex)
{
    if (lastIndex < 0 || lastIndex >= text.size())
        return false;
    return std::all_of(text.begin(), text.begin() + lastIndex + 1,
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void PressPapTxt(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString TypeCompil(const QString& separator)
{
    return QStringLiteral("Linux ") + QSysInfo::buildCpuArchitecture() + separator
        + QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
}

QDateTime MemeDate(const QDateTime& date)
{
    // QDateTime is a value: the returned copy is independent of the argument.
    return date;
}

qint64 RetDsInterval(bool midMode, qint64 value, qint64 low, qint64 high)
{
    if (!midMode)
        return std::min(std::max(value, low), high);
    if (value < low || value > high)
        return value;
    // In double precision, so that low + high cannot overflow.
    return std::llround((double(low) + double(high)) / 2.0);
}

QString wrappablePath(const QString& path)
{
    constexpr QChar kBreak(0x200B); // zero-width space: a break, nothing shown
    constexpr int kLongestRun = 32;
    QString out;
    int run = 0;
    for (const QChar c : path) {
        out += c;
        run = c == u'/' ? kLongestRun : run + 1;
        if (run >= kLongestRun && !c.isHighSurrogate()) {
            out += kBreak;
            run = 0;
        }
    }
    return out;
}

} // namespace Fncts
