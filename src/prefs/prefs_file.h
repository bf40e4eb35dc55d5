#pragma once
// The preferences file as a whole: read into every owner at opening, written
// from the current state at quitting.

namespace Prefs {

// Reads the file into every owner; true when there was nothing to read (no
// file, or it could not be read).
[[nodiscard]] bool readFile();
// Writes the whole file; nothing when the preferences folder is unusable.
// Failures are reported inside.
void writeFile();

} // namespace Prefs
