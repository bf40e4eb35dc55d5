// The capture steps of the application object, carried out by the capture road.
#include "app/app.h"

#include "capture/capture_run.h"

void App::CmdShellCaptEcrA(const QString& options, bool veil) { CaptureRun::Request(options, veil); }
void App::CmdShellCaptEcrB() { CaptureRun::BuildCommand(); }
void App::CmdShellCaptEcrC() { CaptureRun::RunAndTakeIn(); }
