#include "shared/long_job.h"

#include "shared/fncts_state.h"
#include "shared/log.h"

#include <QProcess>

#include <cstdio>
#include <utility>

namespace {

std::function<void()>& enabling()
{
    static std::function<void()> refresh;
    return refresh;
}

void refreshEnabling()
{
    if (enabling())
        enabling()();
}

} // namespace

LongJob::LongJob(QObject* window, std::atomic<qint32>* progress)
    : QObject(window), m_progress(progress ? progress : &m_ownProgress)
{
}

LongJob::~LongJob()
{
    // The program, a child, is killed as it goes; its end reaches no one.
    if (m_process)
        m_process->disconnect(this);
    if (m_thread) {
        stopRequest() = true;
        wait();
        stopRequest() = false; // it was meant for this run alone
    }
}

std::function<void()> LongJob::installEnabling(std::function<void()> refresh)
{
    return std::exchange(enabling(), std::move(refresh));
}

std::atomic<bool>& LongJob::stopRequest() { return Fncts::ArretUrg; }

void LongJob::lowerMenus()
{
    stopRequest() = false;
    Fncts::DrapMenu = false;
    refreshEnabling();
}

void LongJob::raiseMenus()
{
    stopRequest() = false;
    Fncts::DrapMenu = true;
    refreshEnabling();
}

bool LongJob::begin()
{
    if (m_running) {
        qCWarning(Log::jobs) << "a run of" << objectName() << "refused: one runs";
        return false;
    }
    m_running = true;
    *m_progress = 0;
    return true;
}

QString LongJob::describe(const ProgramEnd& end)
{
    switch (end.how) {
    case ProgramEnd::How::NotStarted: return QStringLiteral("could not start");
    case ProgramEnd::How::Crashed: return QStringLiteral("crashed");
    case ProgramEnd::How::Exited: break;
    }
    return QStringLiteral("ended with exit code %1").arg(end.exitCode);
}

void LongJob::start(std::function<QVariant()> task)
{
    m_thread = QThread::create([this, task = std::move(task)] {
        QVariant result = task();
        const std::lock_guard lock(m_resultLock);
        m_result = std::move(result);
    });
    m_thread->setParent(this);
    m_thread->setObjectName(objectName());
    // Emitted on the run's thread as it ends; received on the GUI thread.
    connect(m_thread, &QThread::finished, this, &LongJob::workReturned);
    m_thread->start(m_priority);
}

void LongJob::workReturned()
{
    wait(); // it has returned: the thread is only ending
    delete std::exchange(m_thread, nullptr);
    // Taken out, not kept (a turned picture can take gigabytes): the window
    // that takes it over decides how long it lives.
    QVariant result;
    {
        const std::lock_guard lock(m_resultLock);
        result = std::exchange(m_result, QVariant());
    }
    deliver(result);
}

void LongJob::wait()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The run's last step is under this lock: taking it orders all the run
    // did before what follows, in a way ThreadSanitizer sees too.
    const std::lock_guard lock(m_resultLock);
}

void LongJob::deliver(const QVariant& result)
{
    m_running = false;
    emit finished(result);
}

LongJob::Start LongJob::runProgram(const QString& program, const QStringList& arguments)
{
    if (!begin())
        return Start::Refused;
    auto* process = new QProcess(this);
    m_process = process;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    m_errorOutput.clear();
    // Its error output is kept for the window and still passed on.
    const auto drain = [this, process] {
        const QByteArray said = process->readAllStandardError();
        std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
        m_errorOutput += QString::fromLocal8Bit(said);
    };
    connect(process, &QProcess::readyReadStandardError, this, drain);
    const auto end = [this, process, drain](ProgramEnd::How how, int code) {
        drain();
        if (how != ProgramEnd::How::Exited) {
            qCWarning(Log::jobs).noquote() << process->program() << describe({how, code}) + QLatin1Char(':')
                                           << process->errorString();
            if (how == ProgramEnd::How::NotStarted || m_errorOutput.trimmed().isEmpty())
                m_errorOutput = process->errorString();
        }
        process->disconnect(this);
        process->deleteLater();
        m_process = nullptr;
        deliver(QVariant::fromValue(ProgramEnd{how, code}));
    };
    connect(process, &QProcess::finished, this, [end](int code, QProcess::ExitStatus status) {
        end(status == QProcess::NormalExit ? ProgramEnd::How::Exited : ProgramEnd::How::Crashed, code);
    });
    connect(process, &QProcess::errorOccurred, this, [end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(ProgramEnd::How::NotStarted, 0); // a crash ends through finished() as well
    });
    process->start();
    return Start::Started;
}
