#pragma once
// The process table of this user: what runs, starting a program on its own,
// and signalling a process. The system's table is in force unless another is
// installed.

#include <QList>
#include <QString>
#include <QStringList>

namespace Platform {

struct ProcessEntry {
    qint64 pid = 0;
    QString executable; // what /proc/<pid>/exe names; empty when unreadable
    QStringList argv;   // argv[0] the name it was started under
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // Every process of this user.
    virtual QList<ProcessEntry> list() const = 0;
    // Starts `program` with `arguments` on its own, never through a shell,
    // its standard streams on the null device; its process id, 0 when it did
    // not start.
    virtual qint64 startDetached(const QString& program, const QStringList& arguments) = 0;
    // Sends `signal` (SIGTERM, ...) to process `pid`; false when it was not sent.
    virtual bool signal(qint64 pid, int signal) = 0;
};

// The table in force.
ProcessTable& processTable();
// Puts `table` in force (nullptr: the system's) and returns the one it replaces.
ProcessTable* installProcessTable(ProcessTable* table);

} // namespace Platform
