// The viewer's keys: arrows, the space bar and C modes, the key timer, the
// stop keys; and the save-name field's refused characters.
#include "capture/viewer_fixture.h"
#include "shared/fncts_state.h"

#include <QTest>

namespace {

// Keys held for the program's key-state queries, let go at the end. They are
// pressed on a widget of their own, so that no key event reaches the view;
// Shift goes to the viewer's window first, where the window system sees it.
class Held {
public:
    Held(std::initializer_list<Qt::Key> keys) : m_keys(keys)
    {
        if (m_keys.contains(Qt::Key_Shift))
            QTest::keyPress(window(), Qt::Key_Shift, Qt::ShiftModifier);
        // Every key event tells the modifiers held with it.
        const Qt::KeyboardModifiers mods = m_keys.contains(Qt::Key_Shift) ? Qt::ShiftModifier : Qt::NoModifier;
        for (Qt::Key k : m_keys)
            if (k != Qt::Key_Shift)
                QTest::keyPress(&m_sink, k, mods);
    }
    ~Held()
    {
        const Qt::KeyboardModifiers mods = m_keys.contains(Qt::Key_Shift) ? Qt::ShiftModifier : Qt::NoModifier;
        for (Qt::Key k : m_keys)
            if (k != Qt::Key_Shift)
                QTest::keyRelease(&m_sink, k, mods);
        if (m_keys.contains(Qt::Key_Shift))
            QTest::keyRelease(window(), Qt::Key_Shift, Qt::NoModifier);
    }

private:
    static QWindow* window() { return WinCapt::instance().windowHandle(); }
    QWidget m_sink;
    QList<Qt::Key> m_keys;
};

} // namespace

class ViewerKeys : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        WinCapt& c = capt();
        c.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        c.CanvImg->setFocus();
        // The clock only goes forward, as the real one does: a key event of
        // an earlier test is long past.
        static qint64 start = 0;
        start += 100000;
        system.set(start);
    }
    // A key event on the view, as the arrows' repetition or a tap delivers it.
    static bool keyOnView(const QString& text) { return capt().CanvImg_KeyDown(text); }
};

TEST_F(ViewerKeys, ArrowsMoveThePictureInMoveModeAndTheFrameOtherwise)
{
    WinCapt& c = capt();
    showPicture(gradient(200, 100));
    {
        Held keys({Qt::Key_Shift, Qt::Key_Space, Qt::Key_Right});
        keyOnView({});
        EXPECT_EQ(c.ActCanvImg, 1);
        EXPECT_EQ(c.CanvX, 345);
    }
    {
        // Opposite keys cancel; no frame outside move mode: nothing moves.
        Held keys({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up});
        keyOnView({});
        EXPECT_EQ(c.ActCanvImg, 0);
        EXPECT_EQ(QPoint(c.CanvX, c.CanvY), QPoint(345, 197));
        c.DrapCadrCrop = true;
        c.OrgX = 10, c.OrgY = 10, c.RectX = 30, c.RectY = 40;
        c.TxtFieldCrop->setText("20 x 30");
        keyOnView({});
        EXPECT_EQ(QList<int>({c.OrgX, c.OrgY, c.RectX, c.RectY}), QList<int>({10, 9, 30, 39}));
        EXPECT_EQ(c.TxtFieldCrop->text(), "0 x 0") << "rewritten: the frame lies off the picture";
    }
    EXPECT_FALSE(keyOnView("\t"));
    EXPECT_TRUE(keyOnView("a"));
}

TEST_F(ViewerKeys, SpaceAndCStartTheirModesOnlyAfterEighteenTicksOfQuiet)
{
    WinCapt& c = capt();
    showPicture(gradient(200, 100));
    keyOnView(" ");
    EXPECT_EQ(c.ActCanvImg, 1);
    EXPECT_TRUE(c.TimerKeyDown->isActive());
    keyOnView("x");
    EXPECT_EQ(c.ActCanvImg, 0);
    c.TimerKeyDown->stop();

    // A tap 10 ticks after the previous key is a repetition: it arms the
    // timer again and changes no mode.
    system.advance(10);
    keyOnView(" ");
    EXPECT_EQ(c.ActCanvImg, 0);
    EXPECT_TRUE(c.TimerKeyDown->isActive());
    system.advance(19);
    keyOnView("C");
    EXPECT_EQ(c.ActCanvImg, 2);
    EXPECT_EQ(c.CanvImg->cursor().shape(), Qt::SizeAllCursor);

    // The timer ends a mode once neither key is held, and keeps it while one is.
    {
        Held c_key({Qt::Key_C});
        c.TimerKeyDown_Action();
        EXPECT_EQ(c.ActCanvImg, 2);
    }
    c.TimerKeyDown_Action();
    EXPECT_EQ(c.ActCanvImg, 0);

    // With a frame, C only goes back to normal mode.
    c.DrapCadrCrop = true;
    system.advance(30);
    c.TimerKeyDown->stop();
    keyOnView("c");
    EXPECT_EQ(c.ActCanvImg, 0);
    EXPECT_FALSE(c.TimerKeyDown->isActive());
}

TEST_F(ViewerKeys, AKeyTypedOnTheViewReachesIt)
{
    WinCapt& c = capt();
    showPicture(gradient(200, 100));
    QTest::keyClick(c.CanvImg, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(c.ActCanvImg, 1);
    EXPECT_FALSE(Fncts::ArretUrg) << "the view consumed the key";
}

TEST_F(ViewerKeys, TheWindowSetsTheStopRequestFromTheStopKeysHeld)
{
    WinCapt& c = capt();
    {
        Held esc({Qt::Key_Escape});
        EXPECT_TRUE(c.Event_KeyDown(QString(QChar(27))));
        EXPECT_TRUE(Fncts::ArretUrg);
    }
    EXPECT_TRUE(c.Event_KeyDown("a"));
    EXPECT_FALSE(Fncts::ArretUrg);
    EXPECT_FALSE(c.Event_KeyDown("\t"));
}

using ViewerName = ViewerFixture;

// Slashes and every control character (C0, DEL, C1), and the bidirectional
// overrides and isolates that would show the name other than it is.
TEST_F(ViewerName, TheNameFieldRefusesSlashesControlAndDirectionCharacters)
{
    WinCapt& c = capt();
    c.TxtFieldNomSauv->setText("Capt:1");
    const QList<QString> refused = {QString("Capt/1"), QString("a\tb"), QString("a\nb"), QString("a\rb"),
                                    QString(QChar(0)), QString("good\x1bname"), QString("a\x7f"),
                                    QString::fromUtf16(u"a\u0085b"), QString::fromUtf16(u"good\u202Eexe.png"),
                                    QString::fromUtf16(u"\u202Ax"), QString::fromUtf16(u"x\u2066y\u2069")};
    for (const QString& text : refused) {
        c.TxtFieldNomSauv->setText(text);
        EXPECT_EQ(c.TxtFieldNomSauv->text(), "Capt:1") << text.toStdString();
    }
    EXPECT_EQ(system.beeps.size(), refused.size());
    c.TxtFieldNomSauv->setText(QString::fromUtf16(u"été \u200B日本"));
    EXPECT_EQ(c.TxtFieldNomSauv->text(), QString::fromUtf16(u"été \u200B日本"));
    c.TxtFieldNomSauv->setText("");
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "");

    // A refused text the program wrote is never gone back to.
    c.AffEnCours = true;
    c.TxtFieldNomSauv->setText("set/by program");
    c.AffEnCours = false;
    c.TxtFieldNomSauv->setText("a/b");
    EXPECT_EQ(c.TxtFieldNomSauv->text(), "set_by program");
    EXPECT_EQ(system.beeps.size(), refused.size() + 1);
}
