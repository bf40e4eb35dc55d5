#pragma once
// The one way the program replaces a file's content. The new content goes to
// a temporary file beside the target, which is then renamed over it, so a
// failed or interrupted write leaves the old file whole. A folder at the
// target (or an alias leading to one) is refused and never touched. The
// target's last name is never followed: an alias there is replaced by the new
// file and its own target is left alone. A replaced file keeps its
// permissions; a new one gets the usual ones (0666 less the umask).
// The temporary is named after the writing process (".lumarind-<pid>-<hex>.tmp")
// and locked while written: the first write into a folder in a run removes
// the temporaries there of processes that ended without finishing (killed,
// or the machine went down), and nothing else.
// Safe on a worker thread: it shows nothing and keeps no state; the caller
// turns a fault into its own message. Every fault is logged with its detail.

#include <QString>

#include <functional>

class QIODevice;

namespace Fncts {

enum class ReplaceFault {
    None,
    TargetIsFolder, // a folder stands at the target; it was left as it was
    CannotCreate,   // no temporary file could be made in the target's folder
    WriteFailed,    // the content could not be produced or written out
    CannotRename,   // the new file could not take the target's place
};

struct ReplaceResult {
    ReplaceFault fault = ReplaceFault::None;
    QString detail; // the system's words about the failure, naming the file
    QString reason; // the system's words alone ("No space left on device"), or
                    // "" when the writer gave up without a system error
    bool ok() const { return fault == ReplaceFault::None; }
};

// Writes the new content into `out`; false, a write error on `out` or an
// exception abandons the replace.
using ContentWriter = std::function<bool(QIODevice& out)>;

// Replaces (or creates) the file at `target` with what `write` produces.
ReplaceResult replaceFile(const QString& target, const ContentWriter& write);

} // namespace Fncts
