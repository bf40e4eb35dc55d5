#pragma once
// The preferences file as a whole: read into every owner at opening, written
// from the current state at quitting.

#include <QList>
#include <QString>

#include <functional>

namespace Prefs {

// Reads the file into every owner; true when there was nothing to read (no
// file, or it could not be read).
[[nodiscard]] bool readFile();
// Writes the whole file; nothing when the preferences folder is unusable.
// Failures are reported inside.
void writeFile();

// One setting as its owners hold it now: described for comparing two moments,
// and put back exactly, without the reader's repairs and defaults.
struct KeptSetting {
    QString text; // "key=value", empty for what is not compared
    std::function<void()> putBack;
};
// Every setting the file keeps, taken now in the file's order; nothing changes.
QList<KeptSetting> keepSettings();

} // namespace Prefs
