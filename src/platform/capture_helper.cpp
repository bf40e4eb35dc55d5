#include "platform/capture_helper.h"

#include <QCoreApplication>
#include <QProcess>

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

int runCaptureHelper(const QStringList& arguments)
{
    QProcess helper;
    helper.setProgram(captureHelperProgram());
    helper.setArguments(arguments);
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    // Its reasons for a failure go where the program's own messages go.
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start();
    if (!helper.waitForStarted(-1) || !helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit)
        return -1;
    return helper.exitCode();
}

} // namespace Platform
