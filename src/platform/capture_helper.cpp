#include "platform/capture_helper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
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

HelperRun runCaptureHelper(const QStringList& arguments)
{
    QProcess helper;
    helper.setProgram(captureHelperProgram());
    helper.setArguments(arguments);
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.start();
    if (!helper.waitForStarted(-1))
        return {-1, helper.errorString()};
    helper.waitForFinished(-1);
    const QByteArray said = helper.readAllStandardError();
    // Its reasons still go where the program's own messages go.
    std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
    QString message = QString::fromLocal8Bit(said).section(u'\n', 0, 0).trimmed();
    const QString name = QFileInfo(helper.program()).fileName() + QStringLiteral(": ");
    if (message.startsWith(name))
        message.remove(0, name.size());
    if (helper.exitStatus() != QProcess::NormalExit)
        return {-1, message.isEmpty() ? helper.errorString() : message};
    return {helper.exitCode(), message};
}

} // namespace Platform
