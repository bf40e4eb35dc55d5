#pragma once
// The capture command of each capture mode, in two forms built from the same
// parts: the command text a shell would read (kept for display and in the
// hand-over block), and the argument list the helper is really started with.

#include <QString>
#include <QStringList>

namespace CaptureCommand {

struct Letters {
    QString letters; // the command's option letters, delay letter removed
    qint16 delay = 0; // seconds the stage timer counts before the command
};

// The option letters of a capture mode with "T" taken out (the stage timer
// then waits `delaySeconds`) and "x" added when the capture sound is off.
Letters commandLetters(const QString& optionLetters, qint16 delaySeconds, bool sound);

// " -" and the letters, or empty when there are none.
QString optionPart(const QString& letters);

// "screencapture", the option part, a blank and the path quoted for a
// POSIX shell.
QString commandText(const QString& optionPart, const QString& path);

// The helper's arguments: the option word when there is one, then the path
// as one argument.
QStringList arguments(const QString& optionPart, const QString& path);

// `text` in single quotes, each "'" written '\''.
QString shellQuoted(const QString& text);

} // namespace CaptureCommand
