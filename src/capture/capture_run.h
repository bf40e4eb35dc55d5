#pragma once
// The road of one screen capture, in the three steps the stage timer paces:
// the request (folder check, unsaved-picture question, file name, hand-over
// block), the command (viewer's name, capture file, letters and delay), and
// the run of the helper with the intake of its picture.

#include "shared/folder_item.h"
#include "shared/long_job.h"

#include <QString>

namespace CaptureRun {

// The request of a capture mode: `options` are its option letters, `veil`
// cuts the capture to the veil's frame.
void request(const QString& options, bool veil);
// At "MilieuCdeShellSCapt": the command text and the next stage.
void buildCommand();
// At "FinCdeShellSCapt": starts the helper, whose end comes to takeIn().
void runHelper();
// The helper's end (its exit code, or that it could not start or crashed):
// the UI free again, its picture taken in, the viewer brought forward.
void takeIn(const LongJob::ProgramEnd& end);

// Deletes a capture file; true when it is still there. A folder under a
// capture file's name is never deleted: it counts as still there.
bool removeCaptureFile(const FolderItem& file);

} // namespace CaptureRun
