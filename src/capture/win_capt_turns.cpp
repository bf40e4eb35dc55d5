// Mirrors at once on the main thread, and rotations on the rotation thread,
// handed back through the stage timer of the palette.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "capture/crop_frame.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_message.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/run_thread.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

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

// Runs `work` on the main thread, after what is already queued there.
template <class F>
void onMainThread(F work)
{
    QMetaObject::invokeMethod(App::instance().stageTimer(), std::move(work), Qt::QueuedConnection);
}

} // namespace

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
    static_cast<RunThread*>(ThreadPivotImg)->onRun = [this] { ThreadPivotImg_Run(); };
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
    Fncts::DrapMenu = false;
    App& app = App::instance();
    app.EnableMenuBoutons();
    Fncts::ArretUrg = false;
    if (mode == 1 || mode == 3)
        ProgBarCalcul->setMaximum(ImgCapt.width());
    else if (mode == 2)
        ProgBarCalcul->setMaximum(ImgCapt.height());
    else
        badMode("PivotImgA", mode);
    app.ThrPt1.store(QStringLiteral("PivotImg-Encours"));
    app.ThrPn1 = mode;
    ProgBarCalcul->setValue(0);
    ProgBarCalcul->show();
    m_pivotSource = ImgCapt;
    ThreadPivotImg->start(QThread::HighPriority);
}

void WinCapt::ThreadPivotImg_Run()
{
    QThread::msleep(10);
    // The stage timer is the main thread's: it is asked, and armed there.
    const auto timerBusy = [] {
        bool busy = false;
        QMetaObject::invokeMethod(
            App::instance().stageTimer(), [&busy] { busy = App::instance().stageTimer()->isActive(); },
            Qt::BlockingQueuedConnection);
        return busy;
    };
    while (timerBusy())
        QThread::msleep(20);
    onMainThread([] {
        QTimer* t = App::instance().stageTimer();
        t->setSingleShot(false);
        t->start(100);
    });
    Fncts::PivotFault fault = Fncts::PivotFault::None;
    const QImage turned = Fncts::PivotImg(m_pivotSource, qint8(App::instance().ThrPn1.load()), true, &fault);
    if (turned.isNull())
        Fncts::ArretUrg = true;
    onMainThread([this, turned, fault] { finishTurn(turned, fault); });
}

void WinCapt::finishTurn(const QImage& turned, Fncts::PivotFault fault)
{
    m_pivotSource = QImage();
    m_pivotFault = fault;
    if (!turned.isNull()) {
        DrapSauverImg = true;
        ImgC_W = turned.width();
        ImgC_H = turned.height();
        ImgCapt = turned;
        ImgC_DpiH = pictureDpiH(turned);
        ImgC_DpiV = pictureDpiV(turned);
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
    Fncts::ArretUrg = false;
    Fncts::DrapMenu = true;
    app.EnableMenuBoutons();
    AffEnCours = true;
    FaireImgDest(true, false);
    if (m_pivotFault == Fncts::PivotFault::NoMemory)
        memoryShort();
    m_pivotFault = Fncts::PivotFault::None;
}
