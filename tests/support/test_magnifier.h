#pragma once
// A magnifier application of the test's own: a private copy of sleep in a
// temporary folder (so no unrelated process shares its executable) and a
// .desktop file whose Exec line runs it for 30 s. Every process of the copy
// is ended when the helper goes.

#include "platform/process_table.h"
#include "platform/processes.h"
#include "shared/folder_item.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

class TestMagnifier {
public:
    // `name` may hold blanks and characters a shell would act on (; & | > <),
    // but no " \ $ or `, which the Exec line would need escaped.
    explicit TestMagnifier(const QString& name = QStringLiteral("loupe"))
    {
        EXPECT_TRUE(m_dir.isValid());
        exe = m_dir.filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), exe));
        canonical = QFileInfo(exe).canonicalFilePath();
        desktop = m_dir.filePath(QStringLiteral("loupe.desktop"));
        QFile f(desktop);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\nName=Loupe\nExec=\"" + exe.toUtf8() + "\" 30 %U\n");
    }
    ~TestMagnifier()
    {
        for (const qint64 pid : pids())
            Platform::processTable().signal(pid, SIGTERM);
        for (auto& p : m_byHand)
            p->waitForFinished(2000);
    }
    TestMagnifier(const TestMagnifier&) = delete;
    TestMagnifier& operator=(const TestMagnifier&) = delete;

    FolderItem desktopItem() const { return FolderItem(desktop); }
    // Every process of the copy, whatever its arguments.
    QList<qint64> pids() const
    {
        QList<qint64> found;
        for (const Platform::ProcessEntry& p : Platform::processTable().list())
            if (p.executable == canonical)
                found << p.pid;
        return found;
    }

    // Starts the copy the way a user would, outside the program: by default
    // as the .desktop file's Exec line has it.
    qint64 startByHand(const QStringList& arguments = {QStringLiteral("30")})
    {
        m_byHand.push_back(std::make_unique<QProcess>());
        m_byHand.back()->start(exe, arguments);
        EXPECT_TRUE(m_byHand.back()->waitForStarted());
        return m_byHand.back()->processId();
    }

    // Waits, in real time, until some process of the copy runs (or none does).
    bool waitRunning(bool running, int ms = 5000) const
    {
        const QDeadlineTimer deadline(ms);
        while (pids().isEmpty() == running && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return pids().isEmpty() != running;
    }

    // The command line of a process, one word per argument.
    static QStringList commandLine(qint64 pid)
    {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList words;
        for (const QByteArray& w : f.readAll().split('\0'))
            if (!w.isEmpty())
                words << QFile::decodeName(w);
        return words;
    }

    QString exe, canonical, desktop;

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_byHand;
};
