/*
 * Opens the about window modally and drives it from inside its own event loop, checking its texts,
 * buttons, links, logo and tooltips. Most tests pass their steps to the fixture's whileShown,
 * which queues them, opens the window, then confirms that it was destroyed after closing. Results
 * are read from the window itself, from the application's global flags, and from fakes that record
 * beeps and opened pages. The last test goes through the menu command instead, so it has to find
 * the window by itself.
 */
#include "app/app_fixture.h"
#include "appcore/menu_items.h"
#include "info/info_menu.h"
#include "info/win_infos.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "lumarind_version.h"
#include "shared/widgets/canvas.h"
#include "support/fake_system.h"
#include "support/recording_viewer.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

class WinInfosTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Starts up, so that a test can see the window take it down and put it back.
        Fncts::DrapMenu = true;
        Fncts::AffHelpTag = true;
    }

    // Shows the about window and runs `act` on it once it is up; `act` must
    // close it. Returns once it has closed and is gone.
    void whileShown(bool donationMode, const std::function<void(WinInfos&)>& act)
    {
        // A QPointer turns null when its object is destroyed, which is how the check at the end
        // can tell without touching freed memory.
        QPointer<WinInfos> w = &WinInfos::instance();
        // Queued before ShowModal, which blocks: the timer fires in the window's own event loop.
        // Capturing by reference works because this function is still waiting there when the steps
        // run.
        QTimer::singleShot(0, w, [&] {
            uiFreeWhileShown = Fncts::DrapMenu;
            act(*w);
            // Closes a window the steps left open; otherwise ShowModal would not return and the
            // whole run would hang.
            if (w->isVisible()) {
                ADD_FAILURE() << "the about window is still open";
                w->FermeFentr();
            }
        });
        if (donationMode)
            w->setDonationMode();
        w->ShowModal();
        // The closed window is only marked for deletion, and no event loop runs here to carry that
        // out, so the pending deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "made anew at each use";
    }

    // Written as soon as the window is up; its starting value makes the check for a lowered flag
    // fail if the steps never ran.
    bool uiFreeWhileShown = true;
    FakeSystem system{1000, 1};
    RecordingViewer viewer;
};

} // namespace

TEST_F(WinInfosTest, PlainModeTextsAndTheOkButton)
{
    whileShown(false, [&](WinInfos& w) {
        EXPECT_EQ(w.windowTitle(), Localisation::Menu_AppleApropos());
        const QString text = w.TexteInfo->toPlainText();
        EXPECT_TRUE(text.startsWith(Localisation::Infos_Texte())) << text.left(80).toStdString();
        EXPECT_TRUE(text.endsWith(Localisation::Infos_Licence()));
        EXPECT_TRUE(text.contains("Licence publique générale GNU")) << "in the interface's language";
        EXPECT_TRUE(w.TexteInfo->isReadOnly());
        EXPECT_EQ(w.TexteInfo->font().pointSize(), 11);

        const QString build = WinInfos::buildString();
        // Joined by the help message's word for "with", in the interface's language.
        EXPECT_EQ(build, "Version " LUMARIND_VERSION " (" + Fncts::TypeCompil(" avec ") + ")");
        EXPECT_TRUE(build.contains("Linux ") && build.contains(" avec Qt "));
        EXPECT_EQ(w.StaticTextVersion->text(), build);
        EXPECT_EQ(w.StaticTextVersion->toolTip(), build + Localisation::Infos_StTextVersion());
        EXPECT_EQ(w.StaticTextCopyright->text(), QString::fromUtf8("© 2026 Kwelt") + Localisation::Infos_StTextCopRight());
        EXPECT_EQ(w.BoutonOk->text(), Localisation::Btn_Ok());
        EXPECT_EQ(w.BevButtDon->text(), Localisation::Btn_FaireDon());
        EXPECT_FALSE(w.BevButtDejDon->isVisible());
        EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);

        // Only its own buttons close it.
        w.close();
        // A close request from outside is refused with a single beep, and the window stays up
        // until its button is clicked.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(system.beeps.size(), 1);
        QTest::mouseClick(w.BoutonOk, Qt::LeftButton);
    });
    EXPECT_FALSE(uiFreeWhileShown);
    EXPECT_TRUE(Fncts::DrapMenu) << "the UI-free flag comes back when it closes";
    EXPECT_FALSE(app().DejaDonne);
}

TEST_F(WinInfosTest, DonationModeAndTheAlreadyDonatedButton)
{
    whileShown(true, [&](WinInfos& w) {
        const QString heading = Localisation::Btn_FaireDon();
        EXPECT_EQ(w.TexteInfo->toPlainText(),
                  heading + "\n\n" + QString(Localisation::Infos_Text_Don()).replace('\r', '\n'));
        QTextCursor c(w.TexteInfo->document());
        // A cursor's format is that of the character before it, so position 1 reads the heading's
        // first letter.
        c.setPosition(1);
        EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
        EXPECT_TRUE(c.charFormat().fontUnderline());
        EXPECT_EQ(c.charFormat().fontPointSize(), 13);
        // Reads the first character of the body. With a heading of 10 characters, the two line
        // ends are at 10 and 11 and the body starts at 12, so the cursor goes to 13.
        c.setPosition(heading.length() + 3);
        EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
        EXPECT_FALSE(w.TexteInfo->textCursor().hasSelection());

        ASSERT_TRUE(w.BevButtDejDon->isVisible());
        EXPECT_EQ(w.BevButtDejDon->text(), Localisation::Btn_DejDon());
        // This one click both records the donation and closes the window; whileShown reports a
        // failure if it stays open.
        QTest::mouseClick(w.BevButtDejDon, Qt::LeftButton);
    });
    EXPECT_TRUE(app().DejaDonne);
    EXPECT_TRUE(Fncts::DrapMenu);
    EXPECT_TRUE(viewer.opened.isEmpty());
}

TEST_F(WinInfosTest, DonationButtonLinksAndLogoOpenTheirPages)
{
    whileShown(false, [&](WinInfos& w) {
        // Unlike the already-donated button, this one leaves the window open, so the links can be
        // clicked next.
        QTest::mouseClick(w.BevButtDon, Qt::LeftButton);
        EXPECT_TRUE(app().DejaDonne);
        EXPECT_TRUE(w.isVisible());
        // The casts give the list a single element type; the loop could not deduce one from
        // different widget pointers.
        for (QWidget* link : {static_cast<QWidget*>(w.StaticTextMail), static_cast<QWidget*>(w.StaticTextAide),
                              static_cast<QWidget*>(w.StaticTextAutresApps),
                              static_cast<QWidget*>(w.CanvDevLogo)})
            QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(w.BoutonOk, Qt::LeftButton);
    });
    // The pages are listed in the order of the clicks above, so the two must be changed together.
    EXPECT_EQ(viewer.opened, QList<QUrl>({QUrl("https://lumarind.example.org/site/PayPage.html?Lumarind"),
                                          QUrl("mailto:lumarind@example.org?subject=Lumarind " LUMARIND_VERSION),
                                          QUrl("https://lumarind.example.org/Kwelt/PgAide/Lumarind_FAQ.html"),
                                          QUrl("https://lumarind.example.org/Kwelt/Others/DivAutresApps.html"),
                                          QUrl("https://www.qt.io")}));
}

TEST_F(WinInfosTest, AltClickOnTheVersionCopiesTheBuildString)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    whileShown(false, [&](WinInfos& w) {
        // A plain click must leave the clipboard alone; only Alt makes it copy.
        QTest::mouseClick(w.StaticTextVersion, Qt::LeftButton);
        EXPECT_EQ(clipboard->text(), "before");
        QTest::mouseClick(w.StaticTextVersion, Qt::LeftButton, Qt::AltModifier);
        EXPECT_EQ(clipboard->text(), WinInfos::buildString());
        QTest::mouseClick(w.BoutonOk, Qt::LeftButton);
    });
}

TEST_F(WinInfosTest, TheLogoFollowsTheAppearance)
{
    // Both logos are brought to one pixel format so their colours can be compared directly. The
    // search below uses the light logo's size for both, so the dark one must be at least as large.
    const QImage light = Resources::Kwelt_Logo_Lm()->convertToFormat(QImage::Format_ARGB32);
    const QImage dark = Resources::Kwelt_Logo_Dm()->convertToFormat(QImage::Format_ARGB32);
    QPoint differ(-1, -1); // a pixel both draw opaque, in different colours
    // Both loops also stop on differ.x(), so the first match ends the whole search; a break would
    // leave only the inner loop.
    for (int y = 0; y < light.height() && differ.x() < 0; ++y)
        for (int x = 0; x < light.width() && differ.x() < 0; ++x)
            if (qAlpha(light.pixel(x, y)) == 255 && qAlpha(dark.pixel(x, y)) == 255
                && light.pixel(x, y) != dark.pixel(x, y))
                differ = {x, y};
    ASSERT_GE(differ.x(), 0);

    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette saved = QApplication::palette();
    for (const QColor& window : {QColor(30, 30, 30), QColor(240, 240, 240)}) {
        QPalette p = saved;
        p.setColor(QPalette::Window, window);
        QApplication::setPalette(p);
        QImage drawn;
        // Each colour gets a newly made window, opened after the palette was changed.
        whileShown(false, [&](WinInfos& w) {
            drawn = w.CanvDevLogo->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            w.FermeFentr();
        });
        // The mark stands after the words, in the appearance's own ink.
        const bool isDark = window.lightness() < 128;
        // The same pixel, taken from each logo, gives the ink expected and the ink that must not
        // appear. A window grey of 30 is below 128 and expects the dark logo's ink; 240 expects
        // the light one's.
        const QRgb ink = (isDark ? dark : light).pixel(differ), other = (isDark ? light : dark).pixel(differ);
        int inked = 0, wrong = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // Each comparison adds 1 when it is true, so these count matching pixels.
                inked += drawn.pixel(x, y) == ink;
                wrong += drawn.pixel(x, y) == other;
            }
        EXPECT_GT(inked, 20) << window.name().toStdString();
        EXPECT_EQ(wrong, 0) << window.name().toStdString();
    }
    QApplication::setPalette(saved);
}

TEST_F(WinInfosTest, TooltipsFollowThePreferenceAtEachOpening)
{
    // Opens and closes a whole window at each call, so each tooltip reflects the preference as it
    // stood at that opening.
    const auto versionTip = [&] {
        QString tip;
        whileShown(false, [&](WinInfos& w) {
            tip = w.StaticTextVersion->toolTip();
            w.FermeFentr();
        });
        return tip;
    };
    Fncts::AffHelpTag = false;
    EXPECT_EQ(versionTip(), "");
    Fncts::AffHelpTag = true;
    EXPECT_EQ(versionTip(), WinInfos::buildString() + Localisation::Infos_StTextVersion());
}

TEST_F(WinInfosTest, TheAboutCommandShowsThePlainWindow)
{
    Info::bindMenuHandlers();
    // Refreshes the menu items' enabled state; triggering a disabled action does nothing.
    app().Event_MenuBarSelected();
    bool shownPlain = false;
    // Queued before the trigger, which blocks while the window is up.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<WinInfos*>(modal)) {
            shownPlain = !about->BevButtDejDon->isVisible();
            about->FermeFentr();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // Closes whatever other dialog came up, so the trigger returns and the test fails on
            // shownPlain instead of hanging.
            other->done(0);
        }
    });
    AppleApropos()->trigger();
    EXPECT_TRUE(shownPlain);
}
