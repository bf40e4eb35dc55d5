// The screen grab before a grabber is installed: nothing is grabbed, and the
// request ends as a cancelled one, later, from the event loop.
#include "platform/screen_grab.h"
#include "support/recording_grab.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// Starts grabs with and without a grabber and follows them through the exit code handed to their
// callback. Without one, the callback comes later from the event loop with a nonzero code, so the
// tests must wait for it.
TEST(ScreenGrab, WithoutAGrabberEveryRequestEndsCancelledFromTheEventLoop)
{
    TempTree tree;
    const QString png = tree.path("grab.png");
    // -1 stands for "not ended yet".
    int exitCode = -1;
    Platform::screenGrab().start({"iwx", png}, [&](int code) { exitCode = code; });
    EXPECT_EQ(exitCode, -1) << "ended inside start";
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode != -1; }, 2000));
    EXPECT_NE(exitCode, 0);
    EXPECT_FALSE(QFile::exists(png));
}

// The grabber serves for the lifetime of the RecordingGrab object; leaving the inner block brings
// back the cancelling default.
TEST(ScreenGrab, AnInstalledGrabberServesUntilItGoes)
{
    TempTree tree;
    int exitCode = -1;
    {
        RecordingGrab grab;
        Platform::screenGrab().start({"C", tree.path("a.png")}, [&](int code) { exitCode = code; });
        ASSERT_EQ(grab.requests.size(), 1);
        EXPECT_EQ(grab.requests[0].options, "C");
        // The request stays pending until finish, which writes the file and reports 0.
        grab.finish(QImage(2, 2, QImage::Format_RGB32));
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(QFile::exists(tree.path("a.png")));
    }
    exitCode = -1;
    Platform::screenGrab().start({"C", tree.path("b.png")}, [&](int code) { exitCode = code; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode != -1; }, 2000));
    EXPECT_NE(exitCode, 0) << "the null grabber is back";
}
