// The capture steps of the application object, carried out by the capture road.
#include "app/app_root.h"

#include "capture/capture_run.h"

void AppRoot::CmdShellCaptEcrA(const QString& options, bool veil) { CaptureRun::request(options, veil); }
void AppRoot::CmdShellCaptEcrB() { CaptureRun::buildCommand(); }
void AppRoot::CmdShellCaptEcrC() { CaptureRun::runHelper(); }
