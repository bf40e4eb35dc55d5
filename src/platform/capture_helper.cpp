/*
 * Keeps one process-wide helper pointer and answers with its program, or with a path beside the
 * executable when none is installed.
 */
#include "platform/capture_helper.h"

#include <QCoreApplication>

#include <utility>

namespace Platform {

namespace {

CaptureHelper* g_helper = nullptr;

} // namespace

CaptureHelper* installCaptureHelper(CaptureHelper* helper) { return std::exchange(g_helper, helper); }

QString captureHelperProgram()
{
    if (g_helper)
        return g_helper->program();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lumarind-screencapture");
}

} // namespace Platform
