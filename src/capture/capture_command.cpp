#include "capture/capture_command.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace CaptureCommand {

namespace {

// The number a text begins with, as a whole number toward zero; 0 when none.
qint16 leadingWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double v = std::trunc(m.captured(1).toDouble());
    return qint16(qBound<double>(std::numeric_limits<qint16>::min(), v, std::numeric_limits<qint16>::max()));
}

} // namespace

Letters commandLetters(const QString& optionLetters, const QString& delayRowText, bool sound)
{
    Letters out{optionLetters, 0};
    if (optionLetters == QLatin1String("CT") || optionLetters == QLatin1String("T")) {
        out.letters.chop(1);
        out.delay = leadingWholeNumber(delayRowText);
    }
    if (!sound)
        out.letters += u'x';
    return out;
}

QString optionPart(const QString& letters) { return letters.isEmpty() ? QString() : QStringLiteral(" -") + letters; }

QString commandText(const QString& optionPart, const QString& path)
{
    return QStringLiteral("screencapture") + optionPart + u' ' + shellQuoted(path);
}

QStringList arguments(const QString& optionPart, const QString& path)
{
    QStringList args;
    if (!optionPart.isEmpty())
        args << optionPart.trimmed();
    args << path;
    return args;
}

QString shellQuoted(const QString& text)
{
    QString inner = text;
    inner.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + inner + u'\'';
}

} // namespace CaptureCommand
