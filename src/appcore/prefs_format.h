#pragma once
// The preferences file's lines and value forms: "key :@: value" and LF, the
// values written as plain texts and read back leniently (a value that holds
// no number reads 0, a missing field reads 0).

#include "shared/folder_item.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace Prefs {

inline const QString FileName = QStringLiteral("Lumarind Prefs.txt");
inline const QString Separator = QStringLiteral(" :@: ");

// One line of the file, LF included. A line end inside the value would split
// the line and let a value forge other keys, so each becomes a blank.
QString Line(const QString& key, const QString& value);
// Key and value around the first separator, neither trimmed; nothing for a
// line without it.
std::optional<std::pair<QString, QString>> Split(const QString& line);

// The value's leading number (blanks before it skipped, "-", "+", a fraction
// and an exponent accepted); 0 when it starts with no number.
double Number(const QString& value);
// The number with its fraction dropped, brought into the 16-bit range.
qint16 number16(const QString& value);
// The number limited to low..high, then its fraction dropped.
qint64 numberLimited(const QString& value, qint64 low, qint64 high);
// The first `count` comma-separated fields, each as number16; 0 for a
// missing field, further fields ignored.
QList<qint16> fields16(const QString& value, int count);
// A Boolean value: blanks around it dropped, then Fncts::BoolFromText.
bool Boolean(const QString& value);

// "yyyy-MM-dd HH:mm:ss", local time; empty for no date.
QString dateText(const QDateTime& date);
// The date a dateText names; invalid when the text is no such date.
QDateTime dateFromText(const QString& value);

// Integers joined by ",".
QString joined(const QList<int>& numbers);
// The item's path form with a final ":" after a folder, with that one final
// ":" dropped when `dropFinalColon`; empty for no item.
QString pathText(const FolderItem& item, bool dropFinalColon);

// The colour a colour code text carries from the file to its window: &h7F007F
// when the text is none; a colour with transparency is told in an assertion
// message and made opaque.
QColor carriedColour(const QString& text);

} // namespace Prefs
