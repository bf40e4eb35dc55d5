/*
 * Reads this user's processes out of /proc, starts programs detached and sends signals, behind an
 * interface whose implementation can be swapped at run time. processTable() hands out the
 * installed table or, when there is none, a system one built on first use. Each listing reads
 * /proc afresh and is only a snapshot: a process may end while it is taken, or before the caller
 * acts on a pid from it.
 */
#include "platform/process_table.h"

#include <QFile>
#include <QProcess>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

QString readLink(const QByteArray& link)
{
    char buf[4096];
    const ssize_t n = ::readlink(link.constData(), buf, sizeof buf);
    // readlink gives no sign of a cut name, so a result that fills the buffer counts as
    // unreadable: 4095 bytes pass, 4096 do not.
    return n > 0 && size_t(n) < sizeof buf ? QFile::decodeName(QByteArray(buf, int(n))) : QString();
}

// The argument vector of a process: NUL-separated words, empty ones kept.
QStringList argumentVector(const QByteArray& procDir)
{
    QFile f(QFile::decodeName(procDir + "/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // Only the final terminator goes: "ls\0\0" becomes "ls\0", which splits into "ls" and one
    // empty argument.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList argv;
    // Splitting an empty array would still give one empty word, where a zombie must get an empty
    // list.
    if (!bytes.isEmpty())
        for (const QByteArray& w : bytes.split('\0'))
            argv << QFile::decodeName(w);
    return argv;
}

class SystemProcessTable final : public ProcessTable {
public:
    QList<ProcessEntry> list() const override
    {
        QList<ProcessEntry> entries;
        const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
        if (!proc)
            return entries;
        const uid_t me = ::getuid();
        while (const dirent* e = ::readdir(proc.get())) {
            char* end = nullptr;
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            const QByteArray dir = QByteArray("/proc/") + e->d_name;
            struct stat st;
            // A process that ended since readdir fails here and is left out.
            if (::stat(dir.constData(), &st) != 0 || st.st_uid != me)
                continue;
            // A zombie or a process whose executable was replaced reads differently.
            entries.append({pid, readLink(dir + "/exe"), argumentVector(dir)});
        }
        return entries;
    }

    qint64 startDetached(const QString& program, const QStringList& arguments) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // Detached, it must not hold the program's terminal or pipes.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        return process.startDetached(&pid) ? pid : 0;
    }

    bool signal(qint64 pid, int signal) override { return ::kill(pid_t(pid), signal) == 0; }
};

// Borrowed, not owned: whoever installs a table keeps it alive while it is in force.
ProcessTable* g_table = nullptr;

} // namespace

ProcessTable& processTable()
{
    static SystemProcessTable system;
    return g_table ? *g_table : system;
}

ProcessTable* installProcessTable(ProcessTable* table) { return std::exchange(g_table, table); }

} // namespace Platform
