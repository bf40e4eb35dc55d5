#pragma once
// A process table the test writes by hand, in force while it lives: it lists
// the entries given, records what the program starts and signals, and starts
// or signals nothing.

#include "platform/process_table.h"
#include "support/scoped_install.h"

#include <QList>
#include <QPair>

class RecordingProcesses final : public Platform::ProcessTable {
public:
    QList<Platform::ProcessEntry> list() const override { return entries; }
    qint64 startDetached(const QString& program, const QStringList& arguments) override
    {
        started << QStringList(program) + arguments;
        return startSucceeds ? startedPid : 0;
    }
    bool signal(qint64 pid, int signal) override
    {
        signalled << qMakePair(pid, signal);
        return true;
    }

    QList<Platform::ProcessEntry> entries;
    bool startSucceeds = true;
    qint64 startedPid = 4000; // the id a start gives
    QList<QStringList> started; // program, then its arguments
    QList<QPair<qint64, int>> signalled;

private:
    ScopedInstall<Platform::ProcessTable> m_installed{Platform::installProcessTable, this};
};
