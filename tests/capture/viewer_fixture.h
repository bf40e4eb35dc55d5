#pragma once
// The capture viewer in its empty view, the UI free and normal view mode,
// with a fake clock and beep; each test's picture is dropped at its end.

#include "app/app_fixture.h"
#include "capture/win_capt.h"
#include "capture/crop_frame.h"
#include "shared/widgets/canvas.h"
#include "support/fake_system.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

class ViewerFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Fncts::DrapMenu = true;
        reset();
    }
    void TearDown() override
    {
        reset();
        AppFixture::TearDown();
    }
    static void reset()
    {
        WinCapt& c = capt();
        c.resizeContent(WinCapt::kDesignSize);
        c.DebutCapt(FolderItem(), false, false);
        c.DrapSauverImg = false;
        c.ActCanvImg = 0;
        c.NoHitRect = 0;
        c.DrapHitImgDest = false;
        c.TimerKeyDown->stop();
        c.TxtFieldNomSauv->clear();
        c.MemDefNomSauv.clear();
        c.PopMenuTypImg->setCurrentIndex(0);
    }
    static WinCapt& capt() { return WinCapt::instance(); }

    // Puts a picture into the viewer as a file of that resolution would
    // come in, without going through a file.
    static void showPicture(const QImage& pic, qint16 dpi = 72)
    {
        WinCapt& c = capt();
        c.ImgCapt = pic;
        c.ImgC_W = pic.width();
        c.ImgC_H = pic.height();
        c.ImgC_DpiH = c.ImgC_DpiV = dpi;
        c.InitCoeffDpi();
        c.BaseDpiH = c.BaseDpiV = qint16(qRound(double(dpi) / c.CoeffDpi));
        c.EchAff = 1;
        c.CoeffDim = 1;
        c.AffEnCours = true;
        c.FaireImgDest(true, true);
    }
    // A w x h picture whose pixel (x, y) has red x % 256 and green y % 256.
    static QImage gradient(int w, int h)
    {
        QImage pic(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pic.setPixel(x, y, qRgb(x % 256, y % 256, 0));
        return pic;
    }
    static QStringList readOuts()
    {
        const WinCapt& c = capt();
        return {c.TxtFieldDim->text(), c.TxtFieldDpi->text(), c.TxtFieldEch->text()};
    }

    FakeSystem system;
};
