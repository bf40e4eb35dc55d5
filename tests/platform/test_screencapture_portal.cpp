// The capture helper in a Wayland session: it asks the screenshot portal, a
// stand-in on a private session bus, and writes the portal's picture.
#include "platform/capture_helper.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

class ScreenCapturePortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus)";
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QByteArray address;
        // The address may come in pieces, so reading goes on until its line end. The loop also
        // stops when ten seconds pass without output or the daemon ends, and the assertion below
        // then shows the daemon's errors.
        while (!address.contains('\n') && m_bus.waitForReadyRead(10000))
            address += m_bus.readAllStandardOutput();
        ASSERT_TRUE(address.contains('\n')) << m_bus.readAllStandardError().toStdString();
        m_env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address.trimmed()));
        m_env.insert("WAYLAND_DISPLAY", "wayland-lumarind-test");
        // With DISPLAY gone, the helper is not pointed at the X server of the session the tests
        // run in.
        m_env.remove("DISPLAY");
        QImage shot(64, 48, QImage::Format_RGB32);
        shot.fill(qRgb(10, 120, 230));
        ASSERT_TRUE(shot.save(picture));
    }
    void TearDown() override
    {
        for (QProcess* p : {&m_portal, &m_bus}) {
            p->kill();
            p->waitForFinished();
        }
    }

    // The stand-in portal answering "give" or "refuse".
    void startPortal(const char* mode)
    {
        m_portal.setProcessEnvironment(m_env);
        m_portal.start("/usr/bin/python3", {LUMARIND_TESTS_DIR "/platform/fake_screenshot_portal.py", mode, picture,
                                            tree.path("portal.log")});
        ASSERT_TRUE(m_portal.waitForReadyRead(10000)) << m_portal.readAllStandardError().toStdString();
        ASSERT_EQ(m_portal.readAllStandardOutput().trimmed(), "ready");
    }
    int capture(const QString& letters)
    {
        QProcess helper;
        helper.setProcessEnvironment(m_env);
        helper.start(Platform::captureHelperProgram(), {letters, out});
        EXPECT_TRUE(helper.waitForFinished(10000));
        return helper.exitCode();
    }
    QString portalLog() const
    {
        QFile f(tree.path("portal.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TempTree tree;
    QString picture = tree.path("from portal.png");
    QString out = tree.path("out/Capt_2025-03-07_09'05'41.png");
    // The initialiser makes the folder of out as each fixture is built. It uses tree, so it has to
    // stay declared below it.
    bool m_folder = QDir().mkpath(tree.path("out"));

private:
    QProcess m_bus;
    QProcess m_portal;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
};

TEST_F(ScreenCapturePortalTest, ThePortalsPictureIsWrittenAndAreasAreAskedForInteractively)
{
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "the stand-in portal needs Debian's python3 with python3-dbus and python3-gi";
    startPortal("give");
    ASSERT_EQ(capture("-x"), 0);
    QFile a(picture), b(out);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    ASSERT_EQ(capture("-sx"), 0);
    // The log has one line a request, in order: -x gave the first, -sx the second.
    EXPECT_EQ(portalLog(), "interactive=False\ninteractive=True\n");
}

TEST_F(ScreenCapturePortalTest, ARefusalIsACancelWithoutAFile)
{
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "the stand-in portal needs Debian's python3 with python3-dbus and python3-gi";
    startPortal("refuse");
    EXPECT_EQ(capture("-iwx"), 1);
    EXPECT_FALSE(QFile::exists(out));
    // out/ is listed but nothing in it, so no temporary is left there either.
    EXPECT_EQ(tree.listing(), QStringList({"from portal.png", "out/", "portal.log"}));
}

TEST_F(ScreenCapturePortalTest, NoPortalIsAFailure)
{
    // Only the bus runs here, so nothing answers for the portal. The code is 3, apart from the 1
    // of a refusal.
    EXPECT_EQ(capture("-x"), 3);
    EXPECT_FALSE(QFile::exists(out));
}
