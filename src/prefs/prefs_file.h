#pragma once
// The preferences file: the settings and the window places as its 40 lines,
// written whole at quitting, read at opening.

#include "appcore/settings.h"

#include <QStringList>

namespace Prefs {

// What the file held, over the values before any file is read, with the
// reader's limits and its defaults for an unusable magnifier and background.
struct FileContents {
    bool nothingRead = true; // no file, or it could not be read
    Settings settings;
    Places places;
};

// The file's 40 lines, in their order.
QString fileText(const Settings& settings, const Places& places);
// The lines' settings and places; the last of a repeated key decides, but
// the first tooltip line.
FileContents fromLines(const QStringList& lines);

// Reads the file; a file that cannot be read is told (three beeps and the
// assertion message), and the lines read before the failure count.
[[nodiscard]] FileContents readFile();
// Writes the whole file; false, writing nothing, when the preferences folder
// is unusable. Failures to write are logged with where and why, and with
// `tell` also told (three beeps and the assertion message).
bool writeFile(const Settings& settings, const Places& places, bool tell = true);

} // namespace Prefs
