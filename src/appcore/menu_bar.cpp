#include "appcore/menu_bar.h"

#include "shared/localisation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

using Caption = QString (*)();

// One item as designed: its name, kind, caption, shortcut and enabling.
struct MenuItemDesign {
    const char* name;
    MenuItemKind kind;
    Caption caption;      // localised caption, or
    const char* literal;  // a literal one ("-" makes a separator)
    const char* shortcut;
    bool autoEnabled;
};

// One menu as designed: its name, caption and items in order.
struct MenuDesign {
    const char* name;
    Caption caption;
    std::vector<MenuItemDesign> items;
};

constexpr auto P = MenuItemKind::Plain;
constexpr auto A = MenuItemKind::Application;

MenuItemDesign separator(const char* name, MenuItemKind kind = P) { return {name, kind, nullptr, "-", "", true}; }

// The six menus and their items in bar order. Command items (auto-enabled
// false) are enabled by the program each time the bar opens.
const std::vector<MenuDesign>& menuTable()
{
    using namespace Localisation;
    static const std::vector<MenuDesign> table = {
        {"FichMenu", &Menu_Fichier,
         {{"FichWinKey", P, &Menu_WinKey, nullptr, "Ctrl+K", false},
          {"WinFermerFenetr", P, &Menu_FermerFenetr, nullptr, "Ctrl+W", false},
          separator("UntitledSeparator0"),
          {"FichierQuitter", MenuItemKind::Quit, &Menu_Quitter, nullptr, "Ctrl+Q", true}}},
        {"EditMenu", &Menu_Edit,
         {{"EditUndo", P, &Menu_EditUndo, nullptr, "Ctrl+Z", true},
          separator("UntitledSeparator5"),
          {"EditCut", P, &Menu_EditCut, nullptr, "Ctrl+X", true},
          {"EditCopy", P, &Menu_EditCopy, nullptr, "Ctrl+C", true},
          {"EditPaste", P, &Menu_EditPaste, nullptr, "Ctrl+V", true},
          {"EditClear", P, &Menu_EditClear, nullptr, "", false},
          {"EditSelectAll", P, &Menu_EditSelectAll, nullptr, "Ctrl+A", true},
          separator("UntitledSeparator4"),
          {"ApplePrefs", MenuItemKind::Preferences, &Menu_Preferences, nullptr, "Ctrl+,", false}}},
        {"CoordMenu", &Menu_Coord,
         {{"CoordChoixLoupe", P, &Menu_CoordChLoupe, nullptr, "Ctrl+R", false},
          separator("UntitledSeparator9"),
          {"WinCoord1erPlan", P, &Menu_WinPremPlan, nullptr, "", false}}},
        {"CaptMenu", &Menu_Capt,
         {{"CaptSelect", P, &Menu_CaptSelect, nullptr, "Ctrl+Shift+A", false},
          {"CaptFenetr", P, &Menu_CaptFenetr, nullptr, "Ctrl+Shift+W", false},
          {"CaptWinTransp", P, &Menu_CaptWinTransp, nullptr, "Ctrl+Shift+V", false},
          {"CaptTtEcr", P, &Menu_CaptTtEcr, nullptr, "Ctrl+Shift+Z", false},
          {"CaptTtEcrDiff", P, &Menu_CaptTtEcrDiff, nullptr, "Ctrl+Shift+T", false},
          separator("UntitledSeparator1"),
          {"CaptChoiFich", P, &Menu_CaptChoiFich, nullptr, "Ctrl+Shift+I", false},
          separator("UntitledSeparator2"),
          {"CaptEnreg", P, &Menu_CaptEnreg, nullptr, "Ctrl+S", false},
          {"CaptEnregSs", P, &Menu_CaptEnregSs, nullptr, "Ctrl+Shift+S", false},
          separator("UntitledSeparator3"),
          {"WinCapt1erPlan", P, &Menu_WinPremPlan, nullptr, "", false}}},
        {"GalrMenu", &Menu_Galr,
         {{"GalrChoiFich", P, &Menu_FichierAddFich, nullptr, "Ctrl+O", false},
          {"GalrChoiDoss", P, &Menu_FichierAddDoss, nullptr, "Ctrl+Shift+O", false},
          {"GalrChoiAlb", P, &Menu_FichierAddAlb, nullptr, "", false},
          separator("UntitledSeparator8"),
          {"GalrSauvAlb", P, &Menu_FichierSauvAlb, nullptr, "Ctrl+Alt+S", false},
          {"GalrSauvLtxtAbs", P, &Menu_FichierLtxtAbs, nullptr, "", false},
          {"GalrSauvLtxtNat", P, &Menu_FichierLtxtNat, nullptr, "", false},
          {"GalrSauvLtxtShl", P, &Menu_FichierLtxtShl, nullptr, "", false},
          {"GalrSauvLtxtUrl", P, &Menu_FichierLtxtUrl, nullptr, "", false},
          separator("UntitledSeparator7"),
          {"WinGalr1erPlan", P, &Menu_WinPremPlan, nullptr, "", false}}},
        {"AideMenu", &Menu_Aide,
         {{"AideAide", P, &Menu_AideAide, nullptr, "Ctrl+?", false},
          separator("UntitledSeparator6"),
          {"AppleApropos", A, &Menu_AppleApropos, nullptr, "", false},
          {"AppleDon", A, &Btn_FaireDon, nullptr, "", false},
          separator("UntitledSeparator", A),
          {"AppleVMaJ", A, &Menu_AppleVMaJ, nullptr, "", false}}},
    };
    return table;
}

// The standard Edit items act on the focused text control through its own
// slot of the same name.
const std::vector<std::pair<const char*, const char*>>& standardItems()
{
    static const std::vector<std::pair<const char*, const char*>> items = {
        {"EditUndo", "undo()"}, {"EditCut", "cut()"}, {"EditCopy", "copy()"},
        {"EditPaste", "paste()"}, {"EditSelectAll", "selectAll()"}};
    return items;
}

// The menus' captions in bar order, or the captions of one menu's entries.
QStringList siblingCaptions(const MenuDesign* menu)
{
    QStringList captions;
    if (!menu) {
        for (const MenuDesign& design : menuTable())
            captions << design.caption();
        return captions;
    }
    for (const MenuItemDesign& item : menu->items)
        captions << MenuBar1::caption(QLatin1String(item.name));
    return captions;
}

bool plainKey(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

bool focusHas(const char* slotSignature)
{
    QWidget* w = QApplication::focusWidget();
    return w && w->metaObject()->indexOfMethod(slotSignature) >= 0;
}

} // namespace

QStringList markAccessKeys(const QStringList& captions)
{
    // A word's initial reads best, then any key of the plain keyboard, then
    // any letter at all; "É" is no key on most layouts.
    using Fits = bool (*)(const QString&, qsizetype);
    const Fits preferences[] = {
        [](const QString& c, qsizetype k) { return plainKey(c[k]) && (k == 0 || !c[k - 1].isLetterOrNumber()); },
        [](const QString& c, qsizetype k) { return plainKey(c[k]); },
        [](const QString& c, qsizetype k) { return c[k].isLetterOrNumber(); },
    };
    std::vector<qsizetype> keyAt(captions.size(), -1);
    QString taken;
    for (const Fits fits : preferences)
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const QString& c = captions[i];
            for (qsizetype k = 0; keyAt[i] < 0 && c != QLatin1String("-") && k < c.size(); ++k)
                if (fits(c, k) && !taken.contains(c[k].toLower())) {
                    keyAt[i] = k;
                    taken += c[k].toLower();
                }
        }
    QStringList marked;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QString out;
        for (qsizetype k = 0; k < captions[i].size(); ++k) {
            const QChar c = captions[i][k];
            out += k == keyAt[i] ? QStringLiteral("&") + c : c == u'&' ? QStringLiteral("&&") : QString(c);
        }
        marked << out;
    }
    return marked;
}

QString MenuBar1::shownCaption(const QString& name)
{
    const std::vector<MenuDesign>& table = menuTable();
    for (std::size_t m = 0; m < table.size(); ++m) {
        if (name == QLatin1String(table[m].name))
            return markAccessKeys(siblingCaptions(nullptr))[qsizetype(m)];
        for (std::size_t i = 0; i < table[m].items.size(); ++i)
            if (name == QLatin1String(table[m].items[i].name))
                return markAccessKeys(siblingCaptions(&table[m]))[qsizetype(i)];
    }
    return {};
}

QString MenuBar1::caption(const QString& name)
{
    for (const MenuDesign& design : menuTable()) {
        if (name == QLatin1String(design.name))
            return design.caption();
        for (const MenuItemDesign& item : design.items)
            if (name == QLatin1String(item.name))
                return item.caption ? item.caption() : QString::fromUtf8(item.literal);
    }
    return {};
}

MenuBar1& MenuBar1::instance()
{
    static MenuBar1* bar = new MenuBar1; // lives until the process ends
    return *bar;
}

MenuBar1::MenuBar1()
{
    build();
    bindStandardItems();
    m_popup = std::make_unique<QMenu>();
    for (QMenu* menu : m_menus)
        m_popup->addMenu(menu);
    connect(m_popup.get(), &QMenu::aboutToShow, this, &MenuBar1::aboutToOpen);
    qApp->installEventFilter(this);
}

MenuBar1::~MenuBar1()
{
    m_popup.reset();
    qDeleteAll(m_menus);
}

void MenuBar1::build()
{
    const QStringList menuCaptions = markAccessKeys(siblingCaptions(nullptr));
    for (const MenuDesign& design : menuTable()) {
        auto* menu = new QMenu(menuCaptions[m_menus.size()]);
        menu->setObjectName(design.name);
        menu->menuAction()->setObjectName(design.name);
        connect(menu, &QMenu::aboutToShow, this, &MenuBar1::aboutToOpen);
        m_menus << menu;
        m_entries.push_back({design.name, {}, MenuItemKind::Plain, true, menu->menuAction()});
        const QStringList itemCaptions = markAccessKeys(siblingCaptions(&design));
        for (qsizetype i = 0; i < itemCaptions.size(); ++i) {
            const MenuItemDesign& item = design.items[std::size_t(i)];
            const QString& caption = itemCaptions[i];
            QAction* action = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
            action->setObjectName(item.name);
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            m_entries.push_back({item.name, design.name, item.kind, item.autoEnabled, action});
        }
    }
}

void MenuBar1::bindStandardItems()
{
    for (const auto& [name, slot] : standardItems()) {
        connect(lookup(name), &QAction::triggered, this, [slot = slot] {
            if (focusHas(slot))
                QMetaObject::invokeMethod(QApplication::focusWidget(),
                                          QByteArray(slot).chopped(2).constData());
        });
    }
}

void MenuBar1::autoEnableStandardItems()
{
    for (const auto& [name, slot] : standardItems())
        lookup(name)->setEnabled(focusHas(slot));
}

void MenuBar1::aboutToOpen()
{
    autoEnableStandardItems();
    emit menuBarSelected();
}

const MenuEntry* MenuBar1::entry(const QString& name) const
{
    for (const MenuEntry& e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

QAction* MenuBar1::lookup(const QString& name) const
{
    const MenuEntry* e = entry(name);
    return e ? e->action : nullptr;
}

void MenuBar1::carry(QWidget* window, QMenuBar* bar)
{
    if (bar) {
        for (QMenu* menu : m_menus)
            bar->addMenu(menu); // the bar answers Alt and the access keys itself
    } else {
        window->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(window, &QWidget::customContextMenuRequested, window,
                [this, window](const QPoint& pos) { m_popup->popup(window->mapToGlobal(pos)); });
        for (qsizetype i = 0; i < m_menus.size(); ++i)
            connect(new QShortcut(QKeySequence::mnemonic(m_menus[i]->title()), window), &QShortcut::activated,
                    window, [this, window, i] { openMenu(window, nullptr, i); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F10), window), &QShortcut::activated, window,
            [this, window, bar] { openMenu(window, bar, 0); });
    // Shortcuts of a window's own actions work while it is the active window,
    // whether or not a menu of its bar is open.
    for (const MenuEntry& e : m_entries)
        if (!e.menu.isEmpty() && !e.action->isSeparator())
            window->addAction(e.action);
}

void MenuBar1::openMenu(QWidget* window, QMenuBar* bar, qsizetype index)
{
    QMenu* menu = m_menus[index];
    if (bar) {
        bar->setActiveAction(menu->menuAction());
    } else {
        // The context menu at the window's corner, the menu open in it.
        m_popup->popup(window->mapToGlobal(QPoint(0, 0)));
        m_popup->setActiveAction(menu->menuAction());
    }
    // As a menu opened from the keyboard does: its first item is chosen.
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
            menu->setActiveAction(item);
            break;
        }
}

const MenuEntry* MenuBar1::itemForKey(const QKeyEvent& key) const
{
    const auto find = [this](const QKeySequence& sequence) -> const MenuEntry* {
        for (const MenuEntry& e : m_entries)
            if (!e.menu.isEmpty() && !e.action->shortcut().isEmpty() && e.action->shortcut() == sequence)
                return &e;
        return nullptr;
    };
    if (const MenuEntry* exact = find(QKeySequence(key.keyCombination())))
        return exact;
    // A shifted character ("?") also matches the shortcut written without Shift.
    return find(QKeySequence(QKeyCombination(key.modifiers() & ~Qt::ShiftModifier, Qt::Key(key.key()))));
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event)
{
    // Qt offers a key to the focus widget and then its parents up to the
    // window before it matches a shortcut; a text field takes its own keys
    // there (Ctrl+Shift+Z as redo, Ctrl+K as delete to the end of line).
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto* widget = static_cast<QWidget*>(watched);
    const MenuEntry* item = itemForKey(*static_cast<QKeyEvent*>(event));
    if (!item)
        return false;
    // The moments to refresh the items, so a shortcut never acts on a stale
    // enabled state: at the window, which the key reaches when no control
    // took it, and first at the focus control for a command item, which
    // wins there when enabled.
    const bool command = !item->autoEnabled;
    if (widget->isWindow() || (command && widget == QApplication::focusWidget()))
        aboutToOpen();
    // An enabled command item's shortcut wins over the control's own key;
    // the standard Edit items act on the control anyway.
    if (!widget->isWindow() && command && item->action->isEnabled()) {
        event->ignore();
        return true;
    }
    return false;
}
