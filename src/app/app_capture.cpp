// The capture steps of the application object, carried out by the capture road.
#include "app/app.h"

#include "capture/capture_run.h"

void App::CmdShellCaptEcrA(const QString& options, bool veil) { CaptureRun::request(options, veil); }
void App::CmdShellCaptEcrB() { CaptureRun::buildCommand(); }
void App::CmdShellCaptEcrC() { CaptureRun::runHelper(); }
