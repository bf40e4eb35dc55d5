#pragma once
// Small stateless text and value helpers shared by the windows. NettoiBadEncod
// and VerifNbreEnt also run on the gallery's worker thread: they touch no
// widget and no shared state.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Fncts {

// Decodes bytes read from a file as UTF-8 (the program's only encoding),
// dropping every ill-formed sequence and keeping every character that is
// well formed. Valid UTF-8 comes back unchanged.
QString NettoiBadEncod(QByteArrayView text);

// A Boolean as text: style 0 "True"/"False", 1 "1"/"0", 2 "Y"/"N", any
// other style the empty text.
QString MyCstr(bool value, qint8 style);
// Reads back what MyCstr writes in any style, ignoring letter case.
bool BoolFromText(const QString& text);

// True when the characters at positions 0 to lastIndex are all ASCII digits.
// A negative lastIndex, or one past the end of the text, gives false.
bool VerifNbreEnt(const QString& text, qint16 lastIndex);

// Replaces the system clipboard's content with the text.
void PressPapTxt(const QString& text);

// The build target: "Linux " + CPU architecture, the separator, "Qt " + version.
QString TypeCompil(const QString& separator);

// A copy of the date that the caller owns; a null date (no date) stays null.
QDateTime MemeDate(const QDateTime& date);

// midMode false: value limited to low..high. midMode true: the middle of
// low..high (halves rounded away from zero) when value lies in it, else value.
qint64 RetDsInterval(bool midMode, qint64 value, qint64 low, qint64 high);

// `path` as a dialog shows it: a line may break after every "/" and inside
// a long name, so a long path wraps instead of widening the dialog.
QString wrappablePath(const QString& path);

} // namespace Fncts
