#pragma once
// The capture road in a test folder whose name is one a shell would run,
// with the clock at 2025-03-07 09:05:41 and the hand-over block, the stage
// timer and the capture folder's label given back at the end.
// StandInCaptureFixture adds a stand-in helper: a script that records its
// arguments and, as the test asks through the environment, writes a picture
// file, says a line on standard error and ends with an exit code.

#include "capture/viewer_fixture.h"
#include "mainwin/win_main.h"
#include "platform/capture_helper.h"
#include "shared/long_job.h"
#include "support/env_var.h"
#include "support/fixed_date_time.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

class StandInHelper final : public Platform::CaptureHelper {
public:
    explicit StandInHelper(QString program) : m_program(std::move(program)) {}
    QString program() const override { return m_program; }

private:
    QString m_program;
    ScopedInstall<Platform::CaptureHelper> m_installed{Platform::installCaptureHelper, this};
};

class CaptureFixture : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        system.setStep(1); // pauses between beeps end
        app().resetHandOver(true);
        app().DossImg = FolderItem(folder);
        m_folderText = WinPref::instance().StTextCaptDossPath->text();
        QImage shot(40, 30, QImage::Format_RGB32);
        shot.fill(qRgb(200, 10, 20));
        shot.save(picture);
    }
    void TearDown() override
    {
        WinMain::instance().TimerAct->stop();
        app().resetHandOver(true);
        capt().TxtFieldNomSauv->clear();
        capt().MemDefNomSauv.clear();
        WinPref::instance().StTextCaptDossPath->setText(m_folderText);
        ViewerFixture::TearDown();
    }

    // The three steps as the stage timer runs them (each at a firing, the
    // timer off), without its waits, and the helper's end.
    void runSteps(const QString& options, bool veil = false)
    {
        app().CmdShellCaptEcrA(options, veil);
        WinMain::instance().TimerAct->stop();
        app().CmdShellCaptEcrB();
        runHelper();
    }
    // The last step: the helper runs, and its end is taken in.
    void runHelper()
    {
        WinMain::instance().TimerAct->stop();
        app().CmdShellCaptEcrC();
        ASSERT_TRUE(QTest::qWaitFor([] { return !WinCapt::instance().captureHelperJob->isRunning(); }, 10000));
    }
    QString captureFile(const QString& suffix = {}) const { return folder + "/Capt_2025-03-07_09'05'41" + suffix + ".png"; }

    TempTree tree;
    QString folder = tree.folder("a b'$(touch x)\"c");
    QString picture = tree.path("shot.png");
    EnvVar home{"HOME", tree.folder("home")};
    EnvVar config{"XDG_CONFIG_HOME", tree.path("config")};
    QString desktop = tree.folder("home/Desktop");
    FixedDateTime clock{QDateTime(QDate(2025, 3, 7), QTime(9, 5, 41))};

private:
    QString m_folderText;
};

class StandInCaptureFixture : public CaptureFixture {
protected:
    // The helper's arguments at its last run.
    QStringList helperArguments() const
    {
        QFile f(tree.path("args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    EnvVar log{"STANDIN_ARGS", tree.path("args")};
    EnvVar writes{"STANDIN_PICTURE", picture};
    StandInHelper helper{tree.file("helper.sh", "#!/bin/sh\n"
                                                "printf '%s\\0' \"$@\" > \"$STANDIN_ARGS\"\n"
                                                // held until the test makes the latch (30 s at most)
                                                "i=0; while [ -n \"$STANDIN_LATCH\" ] && [ ! -e \"$STANDIN_LATCH\" ] && [ $i -lt 3000 ];"
                                                " do sleep 0.01; i=$((i+1)); done\n"
                                                "for last; do :; done\n"
                                                "[ -n \"$STANDIN_PICTURE\" ] && cp \"$STANDIN_PICTURE\" \"$last\"\n"
                                                "[ -n \"$STANDIN_SAYS\" ] && echo \"$STANDIN_SAYS\" >&2\n"
                                                "exit ${STANDIN_EXIT:-0}\n")};

private:
    bool m_executable = QFile::setPermissions(tree.path("helper.sh"), QFile::ReadOwner | QFile::ExeOwner);
};
