/*
 * Shows the preferences in a small fixed-size window and passes each change on at once, with no
 * confirming step. The constructor creates the controls, ties six boxes and two popups to the
 * shared options and then completes the launch popup. loadSettings puts saved values into the same
 * controls, whose signals run as they do for a user's click. The tooltip and volume handlers
 * therefore hold back their effect on the program until Fncts::AinitProg is set. An ordinary close
 * only hides the window.
 */
#include "prefs/win_pref.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/disclosure_triangle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

// A multi-line label that breaks a line inside a word when the word alone is
// wider than the label: paths have no spaces, and their end matters most.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's painting altogether, so the text is drawn as plain characters, and a
    // frame, pixmap or rich text would not appear.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(contentsRect()), text(), option);
    }
};

void setBlackText(QLabel* l)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
}

QLabel* label(const QString& text, Qt::Alignment align)
{
    auto* l = new QLabel(text);
    l->setAlignment(align | Qt::AlignVCenter);
    setBlackText(l);
    return l;
}

QCheckBox* checkBox(const QString& text, bool checked)
{
    auto* c = new QCheckBox(text);
    c->setChecked(checked);
    return c;
}

// The option controls and the options they show and store.
using Prefs::Options;
// bindOptions and loadSettings both walk these tables. A new option box needs its row here, and
// must be created in createControls before bindOptions runs, since the pointer is followed there
// without a test.
constexpr std::pair<QCheckBox* WinPref::*, bool Options::*> kOptionBoxes[] = {
    {&WinPref::CheckBoxUneFenetr, &Options::oneWindow},     {&WinPref::CheckBoxAffApEnreg, &Options::revealAfterSave},
    {&WinPref::CheckBoxCaptSon, &Options::captureSound},    {&WinPref::CheckBoxCaptPasOmbre, &Options::noShadow},
    {&WinPref::CheckBoxCaptCurseur, &Options::cursor},      {&WinPref::CheckBoxAutoUpdt, &Options::autoUpdate},
};
constexpr std::pair<QComboBox* WinPref::*, int Options::*> kOptionPopups[] = {
    {&WinPref::PopMenuFenetr, &Options::launchRow},
    {&WinPref::PopMenuDelaiAvCapt, &Options::delayRow},
};

QFrame* separator()
{
    auto* s = new QFrame;
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

} // namespace

WinPref::WinPref()
    : WindowBase(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName("WinPref");
    setWindowTitle(Localisation::Menu_Preferences());
    setFixedSize(kWidth, kHeight);
    MenuBar1::instance().carry(this, nullptr);
    createControls();
    makeLabBlockUI();
    Event_Opening();
}

void WinPref::createControls()
{
    using namespace Localisation;
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;

    StTextPathDossBtn = place(label(StTxtPathDossCapt(), left), "StTextPathDossBtn", {20, 116, 150, 20});

    // Three lines until the capture folder is known.
    StTextCaptDossPath = place(new WrappingLabel(QStringLiteral("1ère ligne\n2ème ligne\n3ème ligne"), this),
                               "StTextCaptDossPath", {28, 142, 372, 52});
    StTextCaptDossPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StTextCaptDossPath->setWordWrap(true);
    setBlackText(StTextCaptDossPath);
    QFont f = StTextCaptDossPath->font();
    f.setPointSize(12);
    StTextCaptDossPath->setFont(f);

    // The option controls take their design states from the options' defaults (bindOptions).
    CheckBoxCaptSon = place(checkBox(ChBoxCaptSon(), false), "CheckBoxCaptSon", {20, 329, 360, 20});
    CheckBoxCaptPasOmbre = place(checkBox(ChBoxCaptPasOmbre(), false), "CheckBoxCaptPasOmbre", {20, 265, 360, 20});
    CheckBoxCaptCurseur = place(checkBox(ChBoxCaptCurseur(), false), "CheckBoxCaptCurseur", {20, 297, 360, 20});
    CheckBoxAutoUpdt = place(checkBox(Pref_ChBoxAutoUpdt(), false), "CheckBoxAutoUpdt", {20, 457, 380, 20});
    CheckBoxAffHlpTg = place(checkBox(ChBoxAffHlpTg(), false), "CheckBoxAffHlpTg", {20, 425, 380, 20});
    connect(CheckBoxAffHlpTg, &QCheckBox::toggled, this, &WinPref::CheckBoxAffHlpTg_ValueChanged);

    PushButt_ChoiDossCapt = place(new QPushButton(Btn_ChoisirDoss(), this), "PushButt_ChoiDossCapt", {162, 116, 130, 20});
    PushButt_ChoiDossCapt->setAutoDefault(false);
    connect(PushButt_ChoiDossCapt, &QPushButton::clicked, this, &WinPref::PushButt_ChoiDossCapt_Pressed);

    LabelDelaiAvCapt = place(label(StTxtDelaiAvCapt(), right), "LabelDelaiAvCapt", {20, 233, 304, 20});
    PopMenuDelaiAvCapt = place(new QComboBox(this), "PopMenuDelaiAvCapt", {330, 233, 50, 20});
    // The rows count down: row 0 is 8 seconds and row 7 is 1 second. The option stores the row and
    // not the seconds, so a stored 5 means 3 seconds.
    for (int seconds = 8; seconds >= 1; --seconds)
        PopMenuDelaiAvCapt->addItem(QString::number(seconds));

    CheckBoxAffApEnreg = place(checkBox(ChBoxAffApEnreg(), false), "CheckBoxAffApEnreg", {20, 201, 360, 20});

    StTextVolume = place(label(StText_VolSfx(), right), "StTextVolume", {120, 393, 130, 20});
    SliderVol = place(new QSlider(Qt::Horizontal, this), "SliderVol", {260, 393, 140, 23});
    SliderVol->setRange(0, 100);
    // Set before the signal is connected, so the handler does not run for it; that is why the
    // tooltip gets its first text by hand below.
    SliderVol->setValue(80);
    SliderVol->setSingleStep(1);
    SliderVol->setPageStep(20);
    SliderVol->setTracking(true);
    SliderVol->setTickPosition(QSlider::NoTicks);
    SliderVol->setToolTip(QStringLiteral("80"));
    connect(SliderVol, &QSlider::valueChanged, this, &WinPref::SliderVol_ValueChanged);

    LabelDemarApp = place(label(StText_DemarApp(), right), "LabelDemarApp", {20, 20, 240, 20});
    PopMenuFenetr = place(new QComboBox(this), "PopMenuFenetr", {266, 20, 134, 20});
    PopMenuFenetr->addItem(Txt_DerUtilisee());

    CheckBoxUneFenetr = place(checkBox(ChBoxUneFenetr(), false), "CheckBoxUneFenetr", {20, 52, 380, 20});
    Separator2 = place(separator(), "Separator2", {20, 361, 380, 20});
    Separator1 = place(separator(), "Separator1", {20, 84, 380, 20});
    bindOptions();
}

void WinPref::bindOptions()
{
    // The states come from a fresh Options, not from the shared one. Each control is set before it
    // is connected, so showing the defaults writes nothing into the shared options.
    const Options design;
    for (const auto& [box, option] : kOptionBoxes) {
        (this->*box)->setChecked(design.*option);
        // The lambda keeps the member pointer by value, as the loop variable is gone when the
        // signal comes. It asks for the shared options at each change, and the connection ends
        // with this window.
        connect(this->*box, &QCheckBox::toggled, this, [option](bool v) { Prefs::options().*option = v; });
    }
    for (const auto& [popup, option] : kOptionPopups) {
        (this->*popup)->setCurrentIndex(design.*option);
        connect(this->*popup, &QComboBox::currentIndexChanged, this, [option](int v) { Prefs::options().*option = v; });
    }
}

void WinPref::loadSettings(const Prefs::Settings& settings)
{
    // The options are stored whole and not left to the signals: `toggled` fires only on a change,
    // so a box already in the wanted state would store nothing. Controls that do change write back
    // the value that is already there.
    Prefs::options() = settings.options;
    for (const auto& [box, option] : kOptionBoxes)
        (this->*box)->setChecked(settings.options.*option);
    for (const auto& [popup, option] : kOptionPopups)
        (this->*popup)->setCurrentIndex(settings.options.*option);
    CheckBoxAffHlpTg->setChecked(settings.helpTags);
    // The slider limits what it is given to its range: a saved volume of 250 shows as 100.
    SliderVol->setValue(settings.volume);
}

void WinPref::Event_Opening()
{
    using namespace Localisation;
    // Adds three titles after the row made in createControls, which gives rows 0 to 3. It must run
    // before loadSettings, or a saved row above 0 would have no entry to select, and a second call
    // would add the titles twice.
    PopMenuFenetr->addItems({TitreWinMain(), TitreWinCapt(), TitreWinGalr()});
    DpRabaissDisclosTriang = false;
}

bool WinPref::Event_CancelClosing(bool appQuitting)
{
    // While the program quits, neither the window nor the palette is touched. Otherwise the window
    // is only hidden, so its controls keep their states for the next showing.
    if (appQuitting)
        return false;
    DisclosureTriangle* triangle = App::instance().paletteTriangle();
    // The triangle is turned off only when the flag asks for it, and only if it is still on.
    if (DpRabaissDisclosTriang && triangle->value())
        triangle->setValue(false);
    hide();
    return true;
}

void WinPref::keyPressEvent(QKeyEvent* event)
{
    // Only Escape without a modifier closes, and close() sends the same close event as the title
    // bar button. Other keys keep their usual handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        WindowBase::keyPressEvent(event);
}

void WinPref::EnableControls(bool f)
{
    // No option changes while a job or a dialog runs.
    for (QWidget* w : std::initializer_list<QWidget*>{PushButt_ChoiDossCapt, CheckBoxAffApEnreg, PopMenuDelaiAvCapt,
                                                      CheckBoxCaptSon, CheckBoxCaptPasOmbre, CheckBoxCaptCurseur,
                                                      CheckBoxAffHlpTg, CheckBoxAutoUpdt})
        w->setEnabled(f);
}

void WinPref::RePosWin() { move(App::instance().viewerPosition() + QPoint(60, 20)); }

void WinPref::CheckBoxAffHlpTg_ValueChanged()
{
    // loadSettings can toggle the box as well; before the program is ready, such a change stops
    // here.
    if (!Fncts::AinitProg)
        return;
    // Stored before the two calls below, so that they find the new state.
    Fncts::AffHelpTag = CheckBoxAffHlpTg->isChecked();
    AffMasqHelpTag({}, {});
    App::instance().refreshHelpTags();
}

void WinPref::PushButt_ChoiDossCapt_Pressed()
{
    App& app = App::instance();
    const FolderItem chosen =
        Fncts::MyDialogFolder(app.DossImg, Localisation::Txt_ChoisirUnDoss(), nullptr, true);
    // With nothing chosen, the capture folder and the path shown stay as they were.
    if (chosen.isNil())
        return;
    app.DossImg = Fncts::GetItemMoT_f(chosen, false);
    // The path is taken from the stored item and not from the raw choice, so the label shows the
    // folder that is really in use.
    StTextCaptDossPath->setText(app.DossImg.path());
}

void WinPref::SliderVol_ValueChanged()
{
    // The tooltip follows every change, even during loading; the application hears of the volume
    // only once it is ready. The slider's range of 0 to 100 fits the narrower integer.
    SliderVol->setToolTip(QString::number(SliderVol->value()));
    if (Fncts::AinitProg)
        App::instance().DefVolSon(qint16(SliderVol->value()), true);
}
