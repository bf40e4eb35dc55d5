// The preferences window: its layout, the folder button, the volume slider,
// the tooltip switch, its enabling and its close box.
#include "app/app_fixture.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/sound.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"
#include "support/temp_tree.h"

#include <QCloseEvent>
#include <utility>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QTest>

namespace {

QStringList rows(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A click on the close box: the window system's close, not the program's.
bool closeBoxAccepted(QWidget& w)
{
    QCloseEvent close;
    // A close event built in code does not count as spontaneous, which is how Qt tells the window
    // system's close from the program's. The mark has to be set before the event is delivered.
    QSpontaneKeyEvent::setSpontaneous(&close);
    // event() is protected in QWidget but public and virtual in QObject, so the cast makes the
    // call possible and it still reaches the window's own handlers.
    static_cast<QObject&>(w).event(&close);
    // A close event starts out accepted, so false means that the window refused it. The window may
    // have hidden itself all the same.
    return close.isAccepted();
}

// On the box itself, at the left end of the control.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// The controls that follow the UI-free flag. A control that starts or stops following it has to
// move between this list and the one of those that stay enabled.
QList<QWidget*> enablingControls()
{
    WinPref& p = WinPref::instance();
    return {p.PushButt_ChoiDossCapt, p.CheckBoxAffApEnreg, p.PopMenuDelaiAvCapt, p.CheckBoxCaptSon,
            p.CheckBoxCaptPasOmbre,  p.CheckBoxCaptCurseur, p.CheckBoxAffHlpTg,  p.CheckBoxAutoUpdt};
}

class WinPrefTest : public AppFixture {};

} // namespace

TEST_F(WinPrefTest, EveryControlStandsWhereTheLayoutPutsIt)
{
    WinPref& p = WinPref::instance();
    EXPECT_EQ(p.size(), QSize(420, 497));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which is why
    // fixed positions can be checked below.
    EXPECT_EQ(p.minimumSize(), p.maximumSize());
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Préférences…"));
    EXPECT_FALSE(p.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Row { const char* name; QRect geometry; };
    for (const Row r : {Row{"StTextPathDossBtn", {20, 116, 150, 20}}, Row{"StTextCaptDossPath", {28, 142, 372, 52}},
                        Row{"CheckBoxCaptSon", {20, 329, 360, 20}}, Row{"CheckBoxCaptPasOmbre", {20, 265, 360, 20}},
                        Row{"CheckBoxCaptCurseur", {20, 297, 360, 20}}, Row{"CheckBoxAutoUpdt", {20, 457, 380, 20}},
                        Row{"CheckBoxAffHlpTg", {20, 425, 380, 20}}, Row{"PushButt_ChoiDossCapt", {162, 116, 130, 20}},
                        Row{"LabBlockUI", {0, 0, 16, 16}}, Row{"LabelDelaiAvCapt", {20, 233, 304, 20}},
                        Row{"PopMenuDelaiAvCapt", {330, 233, 50, 20}}, Row{"CheckBoxAffApEnreg", {20, 201, 360, 20}},
                        Row{"StTextVolume", {120, 393, 130, 20}}, Row{"SliderVol", {260, 393, 140, 23}},
                        Row{"LabelDemarApp", {20, 20, 240, 20}}, Row{"PopMenuFenetr", {266, 20, 134, 20}},
                        Row{"CheckBoxUneFenetr", {20, 52, 380, 20}}, Row{"Separator2", {20, 361, 380, 20}},
                        Row{"Separator1", {20, 84, 380, 20}}}) {
        // Found by object name, so renaming an object breaks this check even if the member keeps
        // its name. The null check has to be fatal, as the next line uses the pointer.
        auto* w = p.findChild<QWidget*>(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.geometry) << r.name;
    }
    ASSERT_EQ(p.LabBlockUI.size(), 2);
    // The window is still hidden, so isVisible() would be false for any child. isVisibleTo() tells
    // whether the label would appear once the window is shown.
    EXPECT_FALSE(p.LabBlockUI[0]->isVisibleTo(&p));
}

TEST_F(WinPrefTest, ControlsStartWithTheirDesignSettings)
{
    WinPref& p = WinPref::instance();
    EXPECT_EQ(rows(p.PopMenuDelaiAvCapt), QStringList({"8", "7", "6", "5", "4", "3", "2", "1"}));
    // The rows count down, so row 5 is 8 - 5 = 3 seconds.
    EXPECT_EQ(p.PopMenuDelaiAvCapt->currentIndex(), 5);
    EXPECT_EQ(p.PopMenuDelaiAvCapt->currentText(), "3");
    EXPECT_EQ(rows(p.PopMenuFenetr), QStringList({"Dernière utilisée", "Mirevane", "Talbrisk", "Ondelume"}));
    EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 0);

    EXPECT_TRUE(p.CheckBoxCaptSon->isChecked());
    EXPECT_TRUE(p.CheckBoxAffApEnreg->isChecked());
    for (QCheckBox* c : {p.CheckBoxCaptPasOmbre, p.CheckBoxCaptCurseur, p.CheckBoxAutoUpdt, p.CheckBoxAffHlpTg,
                         p.CheckBoxUneFenetr})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(p.CheckBoxCaptPasOmbre->text(), QStringLiteral("Ne pas capturer l’Ombre de la Fenêtre"));
    EXPECT_EQ(p.PushButt_ChoiDossCapt->text(), QStringLiteral("Choisir dossier…"));
    // Neither default nor auto-default, so the Return key pressed elsewhere in the window does not
    // open the folder dialog.
    EXPECT_FALSE(p.PushButt_ChoiDossCapt->isDefault() || p.PushButt_ChoiDossCapt->autoDefault());
    // The label keeps this design text until a folder is stored.
    EXPECT_EQ(p.StTextCaptDossPath->text().split('\n'), QStringList({"1ère ligne", "2ème ligne", "3ème ligne"}));
    EXPECT_EQ(p.StTextCaptDossPath->font().pointSize(), 12);
    for (QLabel* l : {p.LabelDelaiAvCapt, p.StTextVolume, p.LabelDemarApp})
        EXPECT_TRUE(l->alignment() & Qt::AlignRight) << l->objectName().toStdString();
    EXPECT_EQ(p.LabelDemarApp->palette().color(QPalette::WindowText), QColor(Qt::black));
    for (QFrame* s : {p.Separator1, p.Separator2})
        EXPECT_EQ(s->frameShape(), QFrame::HLine);

    EXPECT_EQ(p.SliderVol->value(), 80);
    EXPECT_EQ(p.SliderVol->minimum(), 0);
    EXPECT_EQ(p.SliderVol->maximum(), 100);
    EXPECT_EQ(p.SliderVol->singleStep(), 1);
    EXPECT_EQ(p.SliderVol->pageStep(), 20);
    // With tracking on, the value changes while the handle is dragged and not just on its release,
    // so volume and tooltip can follow the movement.
    EXPECT_TRUE(p.SliderVol->hasTracking());

    // The slider's value is the window's only tooltip.
    for (QWidget* w : p.findChildren<QWidget*>()) {
        if (w != p.SliderVol) {
            EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(p.SliderVol->toolTip(), "80");
    EXPECT_FALSE(p.DpRabaissDisclosTriang);
}

TEST_F(WinPrefTest, TheFolderButtonStoresTheChosenFolderAndShowsItsPath)
{
    TempTree tree;
    const FolderItem before(tree.folder("before"));
    const FolderItem chosen(tree.folder("Captures d'écran"));
    // Serves twice: as the folder that cancelling has to keep, and as the one where the first
    // dialog has to open.
    app().DossImg = before;
    WinPref& p = WinPref::instance();
    p.show();
    const QString designText = p.StTextCaptDossPath->text();

    // Cancelling keeps the folder and the label.
    QTest::mouseClick(p.PushButt_ChoiDossCapt, Qt::LeftButton);
    EXPECT_EQ(app().DossImg, before);
    EXPECT_EQ(p.StTextCaptDossPath->text(), designText);

    TestDialogs::current().fileAnswers = {chosen};
    QTest::mouseClick(p.PushButt_ChoiDossCapt, Qt::LeftButton);
    EXPECT_EQ(app().DossImg.path(), chosen.path());
    EXPECT_EQ(p.StTextCaptDossPath->text(), chosen.path()); // the native path
    EXPECT_TRUE(p.StTextCaptDossPath->text().endsWith(QStringLiteral("/Captures d'écran")));

    const QList<FileRequest> requests = TestDialogs::current().fileRequests;
    // The cancelled click asked too, so there are two requests. The size check is fatal because
    // the first one is indexed below.
    ASSERT_EQ(requests.size(), 2);
    for (const FileRequest& r : requests) {
        EXPECT_EQ(r.kind, FileDialogKind::Folder);
        EXPECT_EQ(r.prompt, QStringLiteral("Choisir un dossier :"));
        EXPECT_EQ(r.parent, nullptr);
    }
    EXPECT_EQ(requests[0].initialFolder, before);
}

TEST_F(WinPrefTest, APathWithoutSpacesWrapsOntoTheNextLine)
{
    QLabel* path = WinPref::instance().StTextCaptDossPath;
    // Eighty letters without a space give ordinary word wrapping no place to break, and they are
    // too wide for one line of the label.
    path->setText(QString(80, 'x'));
    // grab() paints the label into a pixmap even though the window is not shown.
    const QImage shot = path->grab().toImage();
    const int lineHeight = path->fontMetrics().lineSpacing();
    // The label has to hold two full lines, or the loop below would read rows outside the picture.
    ASSERT_LT(2 * lineHeight, path->height());
    // Black text below the first line.
    bool inked = false;
    // Looks at the second line's rows only and stops at the first dark pixel. qGray() runs from 0
    // for black to 255 for white, so below 100 is ink rather than background.
    for (int y = lineHeight; y < 2 * lineHeight && !inked; ++y)
        for (int x = 0; x < shot.width() && !inked; ++x)
            inked = qGray(shot.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);
}

TEST_F(WinPrefTest, TheVolumeSliderSetsTheSoundsVolumeAndShowsItsValue)
{
    WinPref& p = WinPref::instance();
    const QList<Sound*> sounds{Resources::Bip(), Resources::Bop(), Resources::Tic(),
                               Resources::Msg(), Resources::Whit(), Resources::Zoum()};
    for (Sound* s : sounds)
        ASSERT_NE(s, nullptr);

    // During start-up only the tooltip follows.
    app().DefVolSon(50, true);
    p.SliderVol->setValue(20);
    EXPECT_EQ(p.SliderVol->toolTip(), "20");
    // With false as second argument DefVolSon only reports the volume, and the 0 is not stored. It
    // still says 50 although the slider stands at 20.
    EXPECT_EQ(app().DefVolSon(0, false), 50);

    // Ends the start-up phase: from here the slider's changes reach the stored volume and the
    // sounds.
    Fncts::AinitProg = true;
    // Both ends of the range and one value between. Silence is a real volume and has to be passed
    // on like the others.
    for (int value : {0, 37, 100}) {
        p.SliderVol->setValue(value);
        EXPECT_EQ(p.SliderVol->toolTip(), QString::number(value));
        EXPECT_EQ(app().DefVolSon(0, false), value);
        for (Sound* s : sounds)
            EXPECT_EQ(s->volume(), value) << s->path().toStdString();
    }

    // A page step from the keyboard, as the user moves it.
    p.SliderVol->setValue(50);
    // One page step is 20, so the slider goes from 50 to 70, and a key press has to act like
    // setValue().
    QTest::keyClick(p.SliderVol, Qt::Key_PageUp);
    EXPECT_EQ(app().DefVolSon(0, false), 70);
    EXPECT_EQ(p.SliderVol->toolTip(), "70");
}

TEST_F(WinPrefTest, TheTooltipSwitchHidesAndRestoresTheTooltipsOfTheWindows)
{
    WinPref& p = WinPref::instance();
    WinMain& m = WinMain::instance();
    const QString paletteTip = m.SegButtFront->toolTip();
    // With an empty text to begin with, hiding and restoring it would prove nothing.
    ASSERT_FALSE(paletteTip.isEmpty());
    // 45 becomes the slider's tooltip, which is the text remembered when the tooltips are switched
    // off.
    p.SliderVol->setValue(45);
    p.show();
    m.show();

    // Ignored during start-up.
    Fncts::AffHelpTag = true;
    p.CheckBoxAffHlpTg->setChecked(false);
    p.CheckBoxAffHlpTg->setChecked(true);
    // Leaves the box unchecked, so that the first click after start-up switches the tooltips on.
    p.CheckBoxAffHlpTg->setChecked(false);
    EXPECT_TRUE(Fncts::AffHelpTag);
    EXPECT_EQ(m.SegButtFront->toolTip(), paletteTip);

    Fncts::AinitProg = true;
    clickBox(p.CheckBoxAffHlpTg);
    ASSERT_TRUE(p.CheckBoxAffHlpTg->isChecked());
    // They were on already, so this click changes nothing visible; the next one is the first to
    // hide them.
    EXPECT_TRUE(Fncts::AffHelpTag);

    clickBox(p.CheckBoxAffHlpTg);
    EXPECT_FALSE(Fncts::AffHelpTag);
    EXPECT_TRUE(m.SegButtFront->toolTip().isEmpty());
    EXPECT_TRUE(p.SliderVol->toolTip().isEmpty());

    // The slider still writes its value; switching back on restores the
    // remembered texts.
    p.SliderVol->setValue(33);
    EXPECT_EQ(p.SliderVol->toolTip(), "33");
    clickBox(p.CheckBoxAffHlpTg);
    EXPECT_TRUE(Fncts::AffHelpTag);
    EXPECT_EQ(m.SegButtFront->toolTip(), paletteTip);
    // The remembered text is from the moment of switching off. Restoring it replaces the "33"
    // written meanwhile, although the slider still stands at 33.
    EXPECT_EQ(p.SliderVol->toolTip(), "45");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(WinPrefTest, TheEightOptionsFollowTheUiFreeFlagAndTheOthersNever)
{
    WinPref& p = WinPref::instance();
    const QList<QWidget*> never{p.PopMenuFenetr, p.CheckBoxUneFenetr, p.SliderVol};
    // Off, on and off again, so that both directions are seen, whatever state the controls began
    // in.
    for (bool flag : {false, true, false}) {
        Fncts::DrapMenu = flag;
        // Carries the flag over to the controls, so it has to be called after each change of the
        // flag.
        app().EnableMenuBoutons();
        for (QWidget* w : enablingControls())
            EXPECT_EQ(w->isEnabled(), flag) << w->objectName().toStdString();
        for (QWidget* w : never)
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(WinPrefTest, TheCloseBoxHidesAndTheWindowKeepsItsValues)
{
    WinPref& p = WinPref::instance();
    DisclosureTriangle* triangle = WinMain::instance().DisclosTriang;
    p.show();
    p.CheckBoxCaptCurseur->setChecked(true);
    p.PopMenuDelaiAvCapt->setCurrentIndex(7);
    p.PopMenuFenetr->setCurrentIndex(2);

    // Left open by the user: the triangle stays.
    triangle->setValue(true);
    // The close is refused and the window hides instead, so the one instance lives on with its
    // controls' values.
    EXPECT_FALSE(closeBoxAccepted(p));
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(triangle->value());
    EXPECT_EQ(&WinPref::instance(), &p);
    EXPECT_TRUE(p.CheckBoxCaptCurseur->isChecked());
    EXPECT_EQ(p.PopMenuDelaiAvCapt->currentText(), "1");
    EXPECT_EQ(p.PopMenuFenetr->currentIndex(), 2);

    // Opened by the preferences command: the triangle folds again.
    p.show();
    p.DpRabaissDisclosTriang = true;
    EXPECT_FALSE(closeBoxAccepted(p));
    EXPECT_FALSE(triangle->value());
    // The flag counts for one closing. Left raised, it would fold the triangle the next time too,
    // even if the user had opened it.
    EXPECT_FALSE(p.DpRabaissDisclosTriang);

    // The application's quit closes it.
    p.show();
    // Ending the event loop is replaced by an empty function, so the quit closes the windows
    // without stopping the test program. The real function is kept and put back at the end.
    const auto exit = std::exchange(app().exitEventLoop, [](int) {});
    app().DrapOkQuit = true;
    app().quitApplication(0);
    EXPECT_FALSE(p.isVisible());
    app().DrapOkQuit = false;
    app().exitEventLoop = exit;
}

TEST_F(WinPrefTest, ShownBesideTheCaptureViewer)
{
    WinCapt::instance().move(130, 210);
    WinPref& p = WinPref::instance();
    p.RePosWin();
    // The window lands 60 to the right of the viewer and 20 below its top: 130 + 60 and 210 + 20.
    EXPECT_EQ(p.pos(), QPoint(190, 230));
}
