/*
 * Shows the about window, which also serves as the donation request. Show takes the window from
 * instance(), switches it to the donation text if asked, and runs it as a modal window. The
 * constructor creates the controls at fixed positions before filling in their texts. Clicks on
 * labels arrive through eventFilter, which opens the address stored on a link label or, for the
 * version label, reacts to an Alt click.
 */
#include "info/win_infos.h"

#include "appcore/app.h"
#include "shared/fncts_files.h"
#include "shared/appearance.h"
#include "shared/fncts_positions.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/maker_site.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

// The framework maker's site, behind its logo.
const char kFrameworkSite[] = "https://www.qt.io";

// Follows the help text: the program's licence, in the licence's own words.
// The property that carries a link label's address.
const char kLinkProperty[] = "lumarindLink";

// The subject carries the program's short version, so a message shows which one it concerns.
// QUrlQuery keeps the subject a separate item of the address.
QUrl mailLink()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromLatin1(MakerSite::kContactMail));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Lumarind ") + App::instance().Version.ShortVersion);
    url.setQuery(query);
    return url;
}

// A null picture draws nothing, so a missing resource leaves an empty area.
void drawPicture(QPainter& g, const QImage* picture)
{
    if (picture)
        g.drawImage(QPoint(0, 0), *picture);
}

} // namespace

// The mode is set before the window runs, so that the donation text and its extra button are there
// when it appears.
void WinInfos::Show(bool donationMode)
{
    WinInfos& w = instance();
    if (donationMode)
        w.setDonationMode();
    w.ShowModal();
}

WinInfos::WinInfos()
{
    setObjectName(QStringLiteral("WinInfos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localisation::Menu_AppleApropos());
    setFixedSize(560, 550);
    // The controls must exist first: Event_Opening writes into the labels and the text box without
    // checking them.
    createControls();
    makeLabBlockUI();
    Event_Opening();
}

// The geometry is written for the fixed 560 by 550 window. The text box (20 + 520) and the OK
// button (450 + 90) both end at 540, leaving a margin of 20 on the right; wider controls need a
// wider window.
void WinInfos::createControls()
{
    using namespace Localisation;

    CanvIcon = place(new Canvas(this), "CanvIcon", {20, 20, 128, 128});
    CanvIcon->onPaint = [](QPainter& g) { drawPicture(g, Resources::IconApp_128()); };

    StaticTextVersion = place(new QLabel(this), "StaticTextVersion", {168, 24, 372, 20});
    // QLabel has no signal for a plain click, so the mouse release is caught by this window's
    // eventFilter.
    StaticTextVersion->installEventFilter(this);
    StaticTextCopyright = place(new QLabel(this), "StaticTextCopyright", {168, 48, 372, 36});
    StaticTextCopyright->setWordWrap(true);

    const auto link = [this](const char* name, int top, const QString& caption, const QUrl& url) {
        QLabel* l = place(new QLabel(caption, this), name, {168, top, 372, 18});
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
        l->setPalette(pal);
        l->setCursor(Qt::PointingHandCursor);
        // This property is what makes a label a link for eventFilter; a label without it gets the
        // underline and colour but no action.
        l->setProperty(kLinkProperty, url);
        l->installEventFilter(this);
        return l;
    };
    StaticTextMail = link("StaticTextMail", 92, QString::fromLatin1(MakerSite::kContactMail), mailLink());
    StaticTextAide = link("StaticTextAide", 112, Btn_FAQ(), MakerSite::url(MakerSite::kHelpPage));
    StaticTextAutresApps =
        link("StaticTextAutresApps", 132, Btn_SiteWeb(), MakerSite::url(MakerSite::kOtherAppsPage));

    TexteInfo = place(new QTextEdit(this), "TexteInfo", {20, 160, 520, 340});
    TexteInfo->setReadOnly(true);
    TexteInfo->setAcceptRichText(false);
    QFont f = TexteInfo->font();
    f.setPointSize(11);
    TexteInfo->setFont(f);

    CanvDevLogo = place(new Canvas(this), "CanvDevLogo", {20, 514, 148, 22});
    CanvDevLogo->onPaint = [this](QPainter& g) { CanvDevLogo_Paint(g); };
    connect(CanvDevLogo, &Canvas::mouseUp, this,
            [] { Fncts::OpenUrl(QUrl(QString::fromLatin1(kFrameworkSite))); });

    BevButtDejDon = place(new QPushButton(Btn_DejDon(), this), "BevButtDejDon", {180, 510, 120, 28});
    // Stays hidden until setDonationMode shows it.
    BevButtDejDon->setVisible(false);
    connect(BevButtDejDon, &QPushButton::clicked, this, [this] {
        // The flag is set before closing, as donate also does, so either button marks the donation
        // as made.
        App::instance().DejaDonne = true;
        FermeFentr();
    });
    BevButtDon = place(new QPushButton(Btn_FaireDon(), this), "BevButtDon", {310, 510, 130, 28});
    connect(BevButtDon, &QPushButton::clicked, this, &WinInfos::donate);
    BoutonOk = place(new QPushButton(Btn_Ok(), this), "BoutonOk", {450, 510, 90, 28});
    BoutonOk->setDefault(true);
    connect(BoutonOk, &QPushButton::clicked, this, &WinInfos::FermeFentr);
}

void WinInfos::Event_Opening()
{
    Fncts::DecPosCtrl(this);
    TexteInfo->setPlainText(Localisation::Infos_Texte() + QStringLiteral("\n \n") + Localisation::Infos_Licence());
    const QString build = buildString();
    StaticTextVersion->setText(build);
    StaticTextVersion->setToolTip(build + Localisation::Infos_StTextVersion());
    StaticTextCopyright->setText(App::instance().Version.LongVersion + Localisation::Infos_StTextCopRight());
    AffMasqHelpTag({}, {});
}

// Replaces the help and licence text with a heading and the donation text, and reveals the button
// for those who have already given. Nothing here switches the window back.
void WinInfos::setDonationMode()
{
    const QString heading = Localisation::Btn_FaireDon();
    TexteInfo->setPlainText(heading + QLatin1Char('\n') + QLatin1Char('\n') + Localisation::Infos_Text_Don());
    QTextCursor cursor(TexteInfo->document());
    // The cursor starts at 0 and keeps its anchor there, so exactly the heading is selected: a
    // heading of 12 characters selects 0 to 12, without the line break.
    cursor.setPosition(heading.length(), QTextCursor::KeepAnchor);
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setFontUnderline(true);
    // Two points above the box's font, which createControls sets to 11, so the heading is 13
    // points.
    emphasis.setFontPointSize(TexteInfo->font().pointSizeF() + 2);
    // Merging changes just the weight, underline and size set above and keeps the rest of the
    // format.
    cursor.mergeCharFormat(emphasis);
    // A new cursor stands at the start with no selection, so the text is shown from its top.
    TexteInfo->setTextCursor(QTextCursor(TexteInfo->document()));
    BevButtDejDon->setVisible(true);
}

void WinInfos::ShowModal() { runModal(); }

void WinInfos::CanvDevLogo_Paint(QPainter& g)
{
    // The words in the interface's language, then the framework's mark.
    QFont words = g.font();
    words.setPixelSize(15);
    g.setFont(words);
    g.setPen(CanvDevLogo->palette().color(QPalette::WindowText));
    const QString text = Localisation::Infos_ConcuAvec();
    g.drawText(QRect(4, 0, CanvDevLogo->width() - 4, CanvDevLogo->height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    // The font must already be set, because the mark's place depends on the measured words: a text
    // 80 pixels wide puts it at 4 + 80 + 7 = 91. The origin is moved because drawPicture draws at
    // (0, 0).
    g.translate(4 + g.fontMetrics().horizontalAdvance(text) + 7, 0);
    // The appearance is asked at each paint, so a repaint after a switch between dark and light
    // picks the matching picture.
    drawPicture(g, Appearance::isDark() ? Resources::Kwelt_Logo_Dm() : Resources::Kwelt_Logo_Lm());
}

// The single source of the version line, used for the label, its tooltip and the Alt click, so all
// three agree.
QString WinInfos::buildString()
{
    return QStringLiteral("Version ") + App::instance().Version.ShortVersion + QStringLiteral(" (")
        + Fncts::TypeCompil(Fncts::FracTexte(Localisation::Txt_AideNonDispo(), 4)) + QLatin1Char(')');
}

// Opens the donation page and leaves the window open, unlike the button for an earlier donation.
void WinInfos::donate()
{
    App::instance().DejaDonne = true;
    Fncts::OpenUrl(MakerSite::url(MakerSite::kDonationPage));
}

// Handles releases of any mouse button on the watched labels. The version label is tested first;
// for another object the stored address decides, and an object without one is ignored.
bool WinInfos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == StaticTextVersion)
            StaticTextVersion_MouseUp(mouse->modifiers());
        else if (const QVariant url = watched->property(kLinkProperty); url.isValid())
            Fncts::OpenUrl(url.toUrl());
    }
    // The event goes on to the base class even after a click was handled, so the window's own
    // filtering still takes place.
    return ModalWindow::eventFilter(watched, event);
}

// Does nothing unless Alt is held; other modifiers held with it make no difference.
void WinInfos::StaticTextVersion_MouseUp(Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return;
    Fncts::PressPapTxt(buildString());
    Fncts::PlayT(Resources::Bip(), false);
}
