/*
 * Shows the name and scan code of each key pressed while the viewer has the focus. KeyNames turns
 * a code into a US key name through a table built at the first lookup. The constructor lays out
 * the labels, showEvent chooses the place, marks the viewer as shown in App and takes the focus,
 * and event hands key presses to keyPressEvent, which fills the name and code labels. Closing
 * stores the content's position in App::WinKeyC, where the next viewer's showEvent reads it back.
 */
#include "info/win_key.h"

#include "appcore/app.h"
#include "appcore/menu_bar.h"
#include "appcore/placement.h"
#include "shared/fncts_sheets.h"
#include "shared/localisation.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace KeyNames {
namespace {

// Names by scan code, the US layout's key caps.
std::vector<QString> buildTable()
{
    // Indexed directly by scan code. The writes below are not range-checked, so a code added to
    // the table must stay under 256; the highest one now is 202, for F24.
    std::vector<QString> names(256);
    // Gives consecutive codes to the characters of `caps`. `first` is the lambda's own copy, so
    // row(10, "1234567890-=") fills 10 to 21 and leaves 22 for Backspace in the named list.
    const auto row = [&](quint32 first, const char* caps) {
        for (const char* c = caps; *c; ++c)
            names[first++] = QString(QLatin1Char(*c));
    };
    const auto functionKeys = [&](quint32 first, int from, int to) {
        for (int n = from; n <= to; ++n)
            names[first++] = QStringLiteral("F%1").arg(n);
    };
    row(10, "1234567890-=");
    row(24, "QWERTYUIOP[]");
    row(38, "ASDFGHJKL;'`");
    row(51, "\\ZXCVBNM,./");
    functionKeys(67, 1, 10);
    functionKeys(95, 11, 12);
    functionKeys(191, 13, 24);
    const std::pair<quint32, const char*> named[] = {
        {9, "Escape"},          {22, "Backspace"},       {23, "Tab"},           {36, "Return"},
        {37, "Left Control"},   {50, "Left Shift"},      {62, "Right Shift"},   {63, "Keypad *"},
        {64, "Left Alt"},       {65, "Space"},           {66, "Caps Lock"},     {77, "Num Lock"},
        {78, "Scroll Lock"},    {79, "Keypad 7"},        {80, "Keypad 8"},      {81, "Keypad 9"},
        {82, "Keypad -"},       {83, "Keypad 4"},        {84, "Keypad 5"},      {85, "Keypad 6"},
        {86, "Keypad +"},       {87, "Keypad 1"},        {88, "Keypad 2"},      {89, "Keypad 3"},
        {90, "Keypad 0"},       {91, "Keypad ."},        {94, "Non-US \\"},     {104, "Keypad Enter"},
        {105, "Right Control"}, {106, "Keypad /"},       {107, "Print Screen"}, {108, "Right Alt"},
        {110, "Home"},          {111, "Up Arrow"},       {112, "Page Up"},      {113, "Left Arrow"},
        {114, "Right Arrow"},   {115, "End"},            {116, "Down Arrow"},   {117, "Page Down"},
        {118, "Insert"},        {119, "Delete"},         {121, "Mute"},         {122, "Volume Down"},
        {123, "Volume Up"},     {124, "Power"},          {125, "Keypad ="},     {127, "Pause"},
        {129, "Keypad ,"},      {133, "Left Meta"},      {134, "Right Meta"},   {135, "Menu"},
        {148, "Calculator"},    {150, "Sleep"},          {171, "Next Track"},   {172, "Play/Pause"},
        {173, "Previous Track"}, {174, "Stop"},
    };
    for (const auto& [code, name] : named)
        names[code] = QString::fromLatin1(name);
    return names;
}

} // namespace

QString usName(quint32 scanCode)
{
    // Built once, at the first call, then shared by later calls. The bound test below makes codes
    // of 256 and above give an empty string instead of reading past the end.
    static const std::vector<QString> table = buildTable();
    return scanCode < table.size() ? table[scanCode] : QString();
}

} // namespace KeyNames

namespace {

constexpr int kGap = 8; // between the main window and the viewer placed beside it

QLabel* label(int pointSize)
{
    auto* l = new QLabel;
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    return l;
}

} // namespace

WinKey::WinKey() : WindowBase(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("WinKey");
    setWindowTitle(Localisation::Menu_WinKey());
    setFixedSize(260, 84);
    setFocusPolicy(Qt::StrongFocus);

    StTextNotes = place(label(11), "StTextNotes", {10, 6, 240, 34});
    StTextNotes->setWordWrap(true);
    StTextNotes->setText(Localisation::Txt_NotesKey());
    StTextNomsTouchs = place(label(16), "StTextNomsTouchs", {10, 46, 170, 28});
    StTextNomsTouchs->setToolTip(Localisation::StTxtNomsTouchs_HT());
    StTextCodeTouch = place(label(16), "StTextCodeTouch", {190, 46, 60, 28});
    StTextCodeTouch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    MenuBar1::instance().carry(this, nullptr);
    makeLabBlockUI();
}

QPoint WinKey::placement(std::array<qint16, 2> saved, QSize frameSize, const QRect& mainFrame, const QRect& screen)
{
    const QPoint savedPos(saved[0], saved[1]);
    // The saved place is judged against `screen`, while the fallback below works on the screen
    // that holds the main window; the two can differ.
    if (savedPos != QPoint(-1, -1) && Prefs::positionFits(savedPos, frameSize, screen))
        return savedPos;
    const QScreen* mainScreen = QGuiApplication::screenAt(mainFrame.center());
    // screenAt gives null when the frame's centre lies on no screen, for instance with the window
    // dragged mostly out of view.
    if (!mainScreen)
        mainScreen = QGuiApplication::primaryScreen();
    const QRect area = mainScreen->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1. With a main frame from column 0 to
    // 169, x is 169 + 1 + 8 = 178; on an area ending at column 1919, a viewer 260 wide goes no
    // further right than 1660.
    const int x = std::min(mainFrame.right() + 1 + kGap, area.right() + 1 - frameSize.width());
    const int y = std::min(mainFrame.top(), area.bottom() + 1 - frameSize.height());
    // The left and top limits are applied last, so on an area smaller than the viewer its top left
    // corner stays in view.
    return {std::max(x, area.left()), std::max(y, area.top())};
}

bool WinKey::event(QEvent* event)
{
    // Every key is shown, Tab included: none moves the focus here.
    if (event->type() == QEvent::KeyPress) {
        // Called directly because QWidget's own event handling tries Tab and Backtab as focus
        // moves first. Other events, key releases included, take the normal path below.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return WindowBase::event(event);
}

void WinKey::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a return from the minimized state;
    // the viewer then keeps the place it has.
    if (event->spontaneous())
        return;
    App& app = App::instance();
    // The content's place, read and written alike: a frame's place, known
    // only once the window manager has framed the window, would move the
    // viewer by its title bar at every launch.
    const QPoint at = placement(app.WinKeyC, frameGeometry().size(), app.paletteFrame(),
                                QGuiApplication::primaryScreen()->availableGeometry());
    setGeometry(QRect(at, size()));
    app.WKeyAff = true;
    activateWindow();
    setFocus();
}

// Needs the window still visible, since its position is read here. The coordinates are clamped to
// 16 bits before the cast: 40000 is kept as 32767, where a bare cast would wrap to -25536.
// Returning false lets the closing go on.
bool WinKey::Event_CancelClosing(bool)
{
    App& app = App::instance();
    app.WKeyAff = false;
    // A viewer that was never on screen has no position worth keeping.
    if (isVisible())
        app.WinKeyC = {qint16(std::clamp(geometry().x(), -32768, 32767)),
                       qint16(std::clamp(geometry().y(), -32768, 32767))};
    // The next use makes a new viewer, even before this one is gone.
    dropInstance();
    return false;
}

void WinKey::keyPressEvent(QKeyEvent* event)
{
    const quint32 code = event->nativeScanCode();
    // A code without a name empties this label, so the previous key's name does not linger, while
    // the number is still shown. The A key, code 38, gives "A" and "38".
    StTextNomsTouchs->setText(KeyNames::usName(code));
    StTextCodeTouch->setText(QString::number(code));
    event->accept();
}
