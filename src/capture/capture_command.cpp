/*
 * Builds one option word from a mode's letters, then puts it before the file path as shell text or
 * as an argument list; only the text form needs its path quoted.
 */
#include "capture/capture_command.h"

namespace CaptureCommand {

Letters commandLetters(const QString& optionLetters, qint16 delaySeconds, bool sound)
{
    Letters out{optionLetters, 0};
    if (optionLetters == QLatin1String("CT") || optionLetters == QLatin1String("T")) {
        // The T is last in both cases, so "CT" leaves "C" and "T" leaves nothing.
        out.letters.chop(1);
        out.delay = delaySeconds;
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
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    inner.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + inner + u'\'';
}

} // namespace CaptureCommand
