#include "prefs/win_pref.h"

#include "app/app.h"
#include "app/menu_bar.h"
#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/implicit_instance.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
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
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(contentsRect()), text(), option);
    }
};

template <class T>
T* place(T* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

void setBlackText(QLabel* l)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
}

QLabel* label(QWidget* parent, const QString& text, const char* name, QRect r, Qt::Alignment align)
{
    auto* l = place(new QLabel(text, parent), name, r.x(), r.y(), r.width(), r.height());
    l->setAlignment(align | Qt::AlignVCenter);
    setBlackText(l);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, const char* name, QRect r, bool checked)
{
    auto* c = place(new QCheckBox(text, parent), name, r.x(), r.y(), r.width(), r.height());
    c->setChecked(checked);
    return c;
}

QFrame* separator(QWidget* parent, const char* name, int top)
{
    auto* s = place(new QFrame(parent), name, 20, top, 380, 20);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

} // namespace

WinPref& WinPref::instance() { return ImplicitInstance<WinPref>(); }

WinPref::WinPref()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName("WinPref");
    setWindowTitle(Localisation::Menu_Preferences());
    setFixedSize(kWidth, kHeight);
    MenuBar1::instance().carry(this, nullptr);
    createControls();
    Fncts::CreerLabBlockUI(this);
    LabBlockUI = findChildren<::LabBlockUI*>(Qt::FindDirectChildrenOnly);
    Event_Opening();
}

void WinPref::createControls()
{
    using namespace Localisation;
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;

    StTextPathDossBtn = label(this, StTxtPathDossCapt(), "StTextPathDossBtn", {20, 116, 150, 20}, left);

    // Three lines until the capture folder is known.
    StTextCaptDossPath = place(new WrappingLabel(QStringLiteral("1ère ligne\n2ème ligne\n3ème ligne"), this),
                               "StTextCaptDossPath", 28, 142, 372, 52);
    StTextCaptDossPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StTextCaptDossPath->setWordWrap(true);
    setBlackText(StTextCaptDossPath);
    QFont f = StTextCaptDossPath->font();
    f.setPointSize(12);
    StTextCaptDossPath->setFont(f);

    CheckBoxCaptSon = checkBox(this, ChBoxCaptSon(), "CheckBoxCaptSon", {20, 329, 360, 20}, true);
    CheckBoxCaptPasOmbre = checkBox(this, ChBoxCaptPasOmbre(), "CheckBoxCaptPasOmbre", {20, 265, 360, 20}, false);
    CheckBoxCaptCurseur = checkBox(this, ChBoxCaptCurseur(), "CheckBoxCaptCurseur", {20, 297, 360, 20}, false);
    CheckBoxAutoUpdt = checkBox(this, Pref_ChBoxAutoUpdt(), "CheckBoxAutoUpdt", {20, 457, 380, 20}, false);
    CheckBoxAffHlpTg = checkBox(this, ChBoxAffHlpTg(), "CheckBoxAffHlpTg", {20, 425, 380, 20}, false);
    connect(CheckBoxAffHlpTg, &QCheckBox::toggled, this, &WinPref::CheckBoxAffHlpTg_ValueChanged);

    PushButt_ChoiDossCapt = place(new QPushButton(Btn_ChoisirDoss(), this), "PushButt_ChoiDossCapt", 162, 116, 130, 20);
    PushButt_ChoiDossCapt->setAutoDefault(false);
    connect(PushButt_ChoiDossCapt, &QPushButton::clicked, this, &WinPref::PushButt_ChoiDossCapt_Pressed);

    LabelDelaiAvCapt = label(this, StTxtDelaiAvCapt(), "LabelDelaiAvCapt", {20, 233, 304, 20}, right);
    PopMenuDelaiAvCapt = place(new QComboBox(this), "PopMenuDelaiAvCapt", 330, 233, 50, 20);
    for (int seconds = 8; seconds >= 1; --seconds)
        PopMenuDelaiAvCapt->addItem(QString::number(seconds));
    PopMenuDelaiAvCapt->setCurrentIndex(5);

    CheckBoxAffApEnreg = checkBox(this, ChBoxAffApEnreg(), "CheckBoxAffApEnreg", {20, 201, 360, 20}, true);

    StTextVolume = label(this, StText_VolSfx(), "StTextVolume", {120, 393, 130, 20}, right);
    SliderVol = place(new QSlider(Qt::Horizontal, this), "SliderVol", 260, 393, 140, 23);
    SliderVol->setRange(0, 100);
    SliderVol->setValue(80);
    SliderVol->setSingleStep(1);
    SliderVol->setPageStep(20);
    SliderVol->setTracking(true);
    SliderVol->setTickPosition(QSlider::NoTicks);
    SliderVol->setToolTip(QStringLiteral("80"));
    connect(SliderVol, &QSlider::valueChanged, this, &WinPref::SliderVol_ValueChanged);

    LabelDemarApp = label(this, StText_DemarApp(), "LabelDemarApp", {20, 20, 240, 20}, right);
    PopMenuFenetr = place(new QComboBox(this), "PopMenuFenetr", 266, 20, 134, 20);
    PopMenuFenetr->addItem(Txt_DerUtilisee());

    CheckBoxUneFenetr = checkBox(this, ChBoxUneFenetr(), "CheckBoxUneFenetr", {20, 52, 380, 20}, false);
    Separator2 = separator(this, "Separator2", 361);
    Separator1 = separator(this, "Separator1", 84);
}

void WinPref::Event_Opening()
{
    using namespace Localisation;
    PopMenuFenetr->addItems({TitreWinMain(), TitreWinCapt(), TitreWinGalr()});
    DpRabaissDisclosTriang = false;
}

bool WinPref::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Fncts::WindowActivated(this);
    return QWidget::event(event);
}

void WinPref::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClosing(App::instance().appQuitting()))
        event->ignore();
    else
        event->accept();
}

bool WinPref::Event_CancelClosing(bool appQuitting)
{
    if (appQuitting) {
        Fncts::WAcrashWinClose(this);
        return false;
    }
    DisclosureTriangle* triangle = WinMain::instance().DisclosTriang;
    if (DpRabaissDisclosTriang && triangle->value())
        triangle->setValue(false);
    hide();
    return true;
}

void WinPref::RePosWin() { move(WinCapt::instance().pos() + QPoint(60, 20)); }

void WinPref::CheckBoxAffHlpTg_ValueChanged()
{
    if (!Fncts::AinitProg)
        return;
    Fncts::AffHelpTag = CheckBoxAffHlpTg->isChecked();
    AffMasqHelpTag({}, {});
    WinMain::instance().AffMasqHelpTag({}, {});
    WinCapt::instance().AffMasqHelpTag({}, {});
    WinGalr::instance().AffMasqHelpTag({}, {});
}

void WinPref::PushButt_ChoiDossCapt_Pressed()
{
    App& app = App::instance();
    const FolderItem chosen =
        Fncts::MyDialogFolder(app.DossImg, Localisation::Txt_ChoisirUnDoss(), nullptr, true);
    if (chosen.isNil())
        return;
    app.DossImg = Fncts::GetItemMoT_f(chosen, false);
    StTextCaptDossPath->setText(Fncts::AbsPath_f(app.DossImg, true));
}

void WinPref::SliderVol_ValueChanged()
{
    SliderVol->setToolTip(QString::number(SliderVol->value()));
    if (Fncts::AinitProg)
        App::instance().DefVolSon(qint16(SliderVol->value()), true);
}
