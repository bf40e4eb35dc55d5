// A capture of the veil's area with the real helper on a private X server:
// the viewer holds the pixels that lay under the veil.
#include "capture/capture_fixture.h"
#include "mainwin/win_transp.h"
#include "support/xvfb.h"

#include <QDir>

using CaptureVeilX11Test = CaptureFixture;

TEST_F(CaptureVeilX11Test, TheVeilCaptureIsThePictureUnderTheVeil)
{
    Xvfb server(QSize(640, 480));
    if (!server.running())
        GTEST_SKIP() << server.whyNot.toStdString();
    server.showPattern();
    EnvVar display{"DISPLAY", server.display};
    EnvVar wayland{"WAYLAND_DISPLAY", ""};
    EnvVar session{"XDG_SESSION_TYPE", "x11"};
    WinPref::instance().CheckBoxCaptSon->setChecked(false);
    WinTransp& veil = WinTransp::instance();
    veil.show();
    veil.setGeometry(60, 40, 320, 240);
    QCoreApplication::processEvents();
    const QRect under = veil.geometry();

    runSteps("", true);
    EXPECT_FALSE(veil.isVisible());
    EXPECT_TRUE(capt().ImgCapt.convertToFormat(QImage::Format_RGB32) == server.patternImage().copy(under))
        << under.x() << "," << under.y() << " " << under.width() << "x" << under.height();
    EXPECT_TRUE(QDir(folder).isEmpty()) << "the capture file is gone once loaded";
}
