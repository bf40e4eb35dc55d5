// Mirrors at once on the main thread, and rotations as a long job whose end
// the stage timer of the palette dispatches.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "capture/crop_frame.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/long_job.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// A picture that could not be made: said once, and the old one stays.
void memoryShort()
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_ImgMemInsuf(), QString(), Localisation::Btn_Ok(), QString(), QString(), 1,
                       nullptr, true);
}

void badMode(const char* where, int mode)
{
    Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, %1\nCetRotat should be 1, 2 or 3 and is %2 !")
                          .arg(QLatin1String(where))
                          .arg(mode));
}

WinCapt::Turn& turnInForce()
{
    static WinCapt::Turn turn;
    return turn;
}

// What the rotation's work hands back.
struct Turned {
    QImage picture;
    Fncts::PivotFault fault = Fncts::PivotFault::None;
};

} // namespace

WinCapt::Turn WinCapt::installTurn(Turn turn) { return std::exchange(turnInForce(), std::move(turn)); }

void WinCapt::connectTurns()
{
    connect(PushButtSymAxeH, &QPushButton::clicked, this, [this] { flip(true); });
    connect(PushButtSymAxeV, &QPushButton::clicked, this, [this] { flip(false); });
    const std::pair<QPushButton*, qint8> turns[] = {{PushButtRotD, 1}, {PushButtRotC, 2}, {PushButtRotG, 3}};
    for (const auto& [button, mode] : turns)
        connect(button, &QPushButton::clicked, this, [this, mode = mode] {
            if (!ImgCapt.isNull())
                PivotImgA(mode);
        });
    connect(ThreadPivotImg, &LongJob::finished, this, &WinCapt::finishTurn);
}

void WinCapt::flip(bool vertical)
{
    // The empty view has no picture to change, so nothing becomes unsaved.
    if (!ImgCapt.isNull()) {
        const QImage flipped = Fncts::FlipImg(ImgCapt, vertical);
        if (flipped.isNull()) {
            memoryShort();
            return;
        }
        ImgCapt = flipped;
        DrapSauverImg = true;
    }
    AffEnCours = true;
    FaireImgDest(true, false);
}

void WinCapt::PivotImgA(qint8 mode)
{
    ThreadPivotImg->lowerMenus();
    if (mode == 1 || mode == 3)
        ProgBarCalcul->setMaximum(ImgCapt.width());
    else if (mode == 2)
        ProgBarCalcul->setMaximum(ImgCapt.height());
    else
        badMode("PivotImgA", mode);
    App& app = App::instance();
    app.ThrPt1.store(QStringLiteral("PivotImg-Encours"));
    app.ThrPn1 = mode;
    ProgBarCalcul->setValue(0);
    ProgBarCalcul->show();
    QTimer::singleShot(10, this, [this, mode] { ThreadPivotImg_Run(mode); });
}

void WinCapt::ThreadPivotImg_Run(qint8 mode)
{
    QTimer* t = App::instance().stageTimer();
    if (t->isActive()) {
        QTimer::singleShot(20, this, [this, mode] { ThreadPivotImg_Run(mode); });
        return;
    }
    t->setSingleShot(false);
    t->start(100);
    ThreadPivotImg->run([source = ImgCapt, mode, turn = turnInForce()](const std::atomic<bool>&,
                                                                      std::atomic<qint32>&) {
        // The turn reads the stop request and counts its passes itself.
        Turned turned;
        turned.picture = turn ? turn(source, mode, &turned.fault) : Fncts::PivotImg(source, mode, true, &turned.fault);
        return turned;
    });
}

void WinCapt::finishTurn(const QVariant& result)
{
    const Turned turned = result.value<Turned>();
    m_pivotFault = turned.fault;
    if (turned.picture.isNull()) {
        LongJob::stopRequest() = true;
    } else {
        DrapSauverImg = true;
        ImgC_W = turned.picture.width();
        ImgC_H = turned.picture.height();
        ImgCapt = turned.picture;
        ImgC_DpiH = pictureDpiH(turned.picture);
        ImgC_DpiV = pictureDpiV(turned.picture);
    }
    // Off before the end marker, so that no repeating firing sees it and the
    // end is dispatched exactly once.
    QTimer* t = App::instance().stageTimer();
    t->stop();
    App::instance().ThrPt1.store(QStringLiteral("PivotImg-Fin"));
    t->setSingleShot(true);
    t->start(10);
}

void WinCapt::PivotImgB()
{
    App& app = App::instance();
    const int mode = app.ThrPn1;
    if (!Fncts::ArretUrg && (mode < 1 || mode > 3))
        badMode("PivotImgB", mode);
    app.resetHandOver(false);
    ProgBarCalcul->hide();
    ThreadPivotImg->raiseMenus();
    AffEnCours = true;
    FaireImgDest(true, false);
    if (m_pivotFault == Fncts::PivotFault::NoMemory)
        memoryShort();
    m_pivotFault = Fncts::PivotFault::None;
}
