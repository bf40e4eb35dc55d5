// The menu bar as the user sees it: menus, items, captions, shortcuts and
// which items the program enables itself.
#include "appcore/menu_items.h"
#include "app_fixture.h"
#include "shared/fncts_state.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The switch has no default label, so a compiler that checks enum switches can point out an
// enumerator added later. A value outside the four gives an empty string, which would show as a
// blank kind field in the dump.
QString kindName(MenuItemKind k)
{
    switch (k) {
    case MenuItemKind::Plain: return "plain";
    case MenuItemKind::Application: return "app";
    case MenuItemKind::Preferences: return "prefs";
    case MenuItemKind::Quit: return "quit";
    }
    return {};
}

// Writes the live bar as text, one line per entry. An entry with an empty menu name is itself a
// menu and becomes "name [text]"; an item becomes an indented line of name, text, shortcut, kind
// and who enables it. The text comes from the actions, so it keeps its "&" marks and the language
// they were given.
QStringList dump()
{
    QStringList lines;
    for (const MenuEntry& e : MenuBar1::instance().entries()) {
        const QAction* a = e.action;
        if (e.menu.isEmpty()) {
            lines << QStringLiteral("%1 [%2]").arg(e.name, a->text());
            continue;
        }
        // One arg() call with all five strings fills the places in a single pass, so a caption
        // that held "%1" would not be filled in again. An item without a shortcut leaves its field
        // empty, hence the two spaces between bars in the expected lines.
        lines << QStringLiteral("  %1 | %2 | %3 | %4 | %5")
                     .arg(e.name, a->isSeparator() ? QStringLiteral("-") : a->text(),
                          a->shortcut().toString(QKeySequence::PortableText), kindName(e.kind),
                          e.autoEnabled ? "auto" : "program");
    }
    return lines;
}

} // namespace

using MenuBarTest = AppFixture;

TEST_F(MenuBarTest, MenusItemsCaptionsAndShortcutsAreTheProgramsTable)
{
    // The whole list is compared, so an item added, removed, renamed or moved must be changed here
    // too. Shortcuts are in portable form, "Ctrl+K" whatever the language of the session.
    const QStringList expected = {
        "FichMenu [&Fichier]",
        "  FichWinKey | &Nom Code Touche | Ctrl+K | plain | program",
        "  WinFermerFenetr | &Fermer la fenêtre | Ctrl+W | plain | program",
        "  UntitledSeparator0 | - |  | plain | auto",
        "  FichierQuitter | &Quitter | Ctrl+Q | quit | auto",
        "EditMenu [É&dition]",
        "  EditUndo | &Annuler | Ctrl+Z | plain | auto",
        "  UntitledSeparator5 | - |  | plain | auto",
        "  EditCut | &Couper | Ctrl+X | plain | auto",
        "  EditCopy | C&opier | Ctrl+C | plain | auto",
        "  EditPaste | Co&ller | Ctrl+V | plain | auto",
        "  EditClear | &Effacer |  | plain | program",
        "  EditSelectAll | &Tout sélectionner | Ctrl+A | plain | auto",
        "  UntitledSeparator4 | - |  | plain | auto",
        "  ApplePrefs | &Préférences… | Ctrl+, | prefs | program",
        "CoordMenu [&Coord]",
        "  CoordChoixLoupe | &Choisir une application… | Ctrl+R | plain | program",
        "  UntitledSeparator9 | - |  | plain | auto",
        "  WinCoord1erPlan | &Ramener au 1er plan |  | plain | program",
        "CaptMenu [Ca&pture]",
        "  CaptSelect | &Sélection | Ctrl+Shift+A | plain | program",
        "  CaptFenetr | &Fenêtre | Ctrl+Shift+W | plain | program",
        "  CaptWinTransp | &Voile | Ctrl+Shift+V | plain | program",
        "  CaptTtEcr | Écr&an | Ctrl+Shift+Z | plain | program",
        "  CaptTtEcrDiff | Écran &en différé | Ctrl+Shift+T | plain | program",
        "  UntitledSeparator1 | - |  | plain | auto",
        "  CaptChoiFich | &Choisir Fichier… | Ctrl+Shift+I | plain | program",
        "  UntitledSeparator2 | - |  | plain | auto",
        "  CaptEnreg | E&nregistrer… | Ctrl+S | plain | program",
        "  CaptEnregSs | Enre&gistrer sous… | Ctrl+Shift+S | plain | program",
        "  UntitledSeparator3 | - |  | plain | auto",
        "  WinCapt1erPlan | &Ramener au 1er plan |  | plain | program",
        "GalrMenu [&Galerie]",
        "  GalrChoiFich | &Ajouter Fichier… | Ctrl+O | plain | program",
        "  GalrChoiDoss | Ajouter &Dossier… | Ctrl+Shift+O | plain | program",
        "  GalrChoiAlb | A&jouter Album… |  | plain | program",
        "  UntitledSeparator8 | - |  | plain | auto",
        "  GalrSauvAlb | &Enregistrer Album… | Ctrl+Alt+S | plain | program",
        "  GalrSauvLtxtAbs | Enregistrer &Liste AbsPath… |  | plain | program",
        "  GalrSauvLtxtNat | Enregistrer Liste &ShellPath F… |  | plain | program",
        "  GalrSauvLtxtShl | Enregistrer Liste ShellPath &T… |  | plain | program",
        "  GalrSauvLtxtUrl | Enregistrer Liste &UrlPath… |  | plain | program",
        "  UntitledSeparator7 | - |  | plain | auto",
        "  WinGalr1erPlan | &Ramener au 1er plan |  | plain | program",
        "AideMenu [&Aide]",
        "  AideAide | &Aide Lumarind | Ctrl+? | plain | program",
        "  UntitledSeparator6 | - |  | plain | auto",
        "  AppleApropos | À &propos de Lumarind |  | app | program",
        "  AppleDon | &Faire un don… |  | app | program",
        "  UntitledSeparator | - |  | app | auto",
        "  AppleVMaJ | &Vérifier les mises à jour… |  | app | program",
    };
    EXPECT_EQ(dump(), expected);
}

TEST(MenuAccessKeys, EachCaptionGetsAKeyOfItsOwn)
{
    struct Case { QStringList captions, marked; };
    // In the first case "Couper" takes C; "Copier" finds C taken and moves on to o; "Coller" finds
    // both taken and gets its first l. In the second, "Écran" has no plain initial and falls to c,
    // while "Écran en différé" can use the initial of its second word.
    const Case cases[] = {
        // Word initials first, then the next free plain key.
        {{"Couper", "Copier", "Coller"}, {"&Couper", "C&opier", "Co&ller"}},
        // "É" is no key of its own: a plain letter serves; separators stay.
        {{"Écran", "-", "Écran en différé"}, {"É&cran", "-", "Écran &en différé"}},
        // A literal "&" is doubled so that it shows.
        {{"Noir & blanc"}, {"&Noir && blanc"}},
        // More captions than letters: never a key twice, the last goes without.
        {{"ab", "ab", "ab"}, {"&ab", "a&b", "ab"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markAccessKeys(c.captions), c.marked) << c.captions.join('|').toStdString();
}

// Every menu and item shows its caption with one access key, none two alike
// in a menu (or among the menus), in both languages.
TEST_F(MenuBarTest, EveryMenuAndItemHasAnAccessKeyInBothLanguages)
{
    for (const char* language : {"fr", "en"}) {
        Localisation::setLanguage(language);
        // Keys already met, grouped by the menu that holds the entry. The menus themselves have an
        // empty menu name, so the bar forms a group of its own: with the six menus that makes the
        // seven expected below.
        QHash<QString, QSet<QChar>> keysIn;
        for (const MenuEntry& e : MenuBar1::instance().entries()) {
            if (e.action->isSeparator())
                continue;
            const QString shown = MenuBar1::shownCaption(e.name);
            const qsizetype at = shown.indexOf('&');
            ASSERT_GE(at, 0) << language << " " << e.name.toStdString();
            // A literal "&" is shown doubled, so this also requires that no caption of the table
            // contains one: "&Noir && blanc" would count three.
            EXPECT_EQ(shown.count('&'), 1) << shown.toStdString();
            // The removal works on a copy, because the marked text is still needed to read the
            // key. Without its mark the caption must be the plain one again, so marking may add
            // nothing else.
            EXPECT_EQ(QString(shown).remove(at, 1), MenuBar1::caption(e.name)) << language;
            // Lower case makes "&Couper" and "É&cran" claim the same key, as they do on the
            // keyboard.
            const QChar key = shown[at + 1].toLower();
            EXPECT_FALSE(keysIn[e.menu].contains(key)) << language << " " << shown.toStdString();
            keysIn[e.menu].insert(key);
        }
        EXPECT_EQ(keysIn.size(), 7) << "the bar and its six menus";
    }
    // The actions are compared with captions looked up now, so the language must be French again
    // after the loop ended in English.
    Localisation::setLanguage("fr");
    // The bar, built in French, shows the same.
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.action->isSeparator())
            EXPECT_EQ(e.action->text(), MenuBar1::shownCaption(e.name));
}

// The menus open from the keyboard: Alt and a menu's key, and F10 for the
// first one, on the windows with a bar and on the palette, whose menus are
// its context menu.
TEST_F(MenuBarTest, AltAndTheAccessKeyOrF10OpenAMenu)
{
    MenuBar1& bar = MenuBar1::instance();
    QMenu* file = bar.menus().first();
    QMenu* capture = bar.menus().at(3);
    // Hiding the submenus and the palette's popup is followed by a wait until no popup is active,
    // so that each key press below starts with no menu open and a visible menu can only come from
    // that press.
    const auto closeAll = [&] {
        for (QMenu* m : bar.menus())
            m->hide();
        bar.popupMenu()->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 5000);
    };
    WinGalr& gallery = WinGalr::instance();
    gallery.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
    QTest::keyClick(&gallery, Qt::Key_P, Qt::AltModifier); // "Ca&pture"
    QTRY_VERIFY_WITH_TIMEOUT(capture->isVisible(), 5000);
    closeAll();
    QTest::keyClick(&gallery, Qt::Key_F10);
    QTRY_VERIFY_WITH_TIMEOUT(file->isVisible(), 5000);
    ASSERT_NE(file->activeAction(), nullptr) << "an item is chosen, as after a click";
    EXPECT_TRUE(file->activeAction()->isEnabled());
    closeAll();
    gallery.hide();

    WinMain& palette = WinMain::instance();
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    // "&Fichier" is a submenu of the popup here, so the popup has to open first and stay up
    // beneath it; both are checked.
    QTest::keyClick(&palette, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(file->isVisible(), 5000);
    EXPECT_TRUE(bar.popupMenu()->isVisible());
    closeAll();
    QTest::keyClick(&palette, Qt::Key_F10);
    QTRY_VERIFY_WITH_TIMEOUT(file->isVisible(), 5000);
    closeAll();
}

TEST_F(MenuBarTest, TheBarIsBuiltOnceAndMenusHoldTheirItemsInOrder)
{
    MenuBar1& bar = MenuBar1::instance();
    EXPECT_EQ(&bar, &MenuBar1::instance());
    EXPECT_EQ(app().MenuBar, &bar);
    // Stops the test if the count is wrong, since at(3) below needs at least four menus. The 45
    // items are 4, 9, 3, 12, 11 and 6, from Fichier to Aide.
    ASSERT_EQ(bar.menus().size(), 6);
    // 6 menus + 45 items.
    EXPECT_EQ(bar.entries().size(), 51u);
    // Read from the menu's own actions rather than from the entry table, so this shows that the
    // items really were added to the menu, and in the table's order.
    QStringList inCapt;
    for (QAction* a : bar.menus().at(3)->actions())
        inCapt << a->objectName();
    EXPECT_EQ(inCapt, QStringList({"CaptSelect", "CaptFenetr", "CaptWinTransp", "CaptTtEcr", "CaptTtEcrDiff",
                                   "UntitledSeparator1", "CaptChoiFich", "UntitledSeparator2", "CaptEnreg",
                                   "CaptEnregSs", "UntitledSeparator3", "WinCapt1erPlan"}));
}

TEST_F(MenuBarTest, EachCommandAccessorFindsItsOwnItemEveryTime)
{
    // Counts the commands in the table: 2 in Fichier, 2 in Edition, 2 in Coord, 9 in Capture, 9 in
    // Galerie and 4 in Aide. The macro list below must reach the same 28, so a command added to
    // just one of the two fails here.
    int programEnabled = 0;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        programEnabled += e.autoEnabled ? 0 : 1;
    EXPECT_EQ(programEnabled, 28);
    QStringList names;
// Applied to each name of the command list. The name serves both as the accessor to call and,
// through #name, as the object name its item must have. Calling the accessor twice shows that a
// repeated lookup gives the same action. The body is a run of bare statements, so it fits only
// where statements may stand, not under an unbraced if.
#define CHECK_ITEM(name)                                       \
    ASSERT_NE(name(), nullptr);                                \
    EXPECT_EQ(name(), name());                                 \
    EXPECT_EQ(name()->objectName(), QStringLiteral(#name));    \
    EXPECT_FALSE(MenuBar1::instance().entry(#name)->autoEnabled); \
    names << #name;
    LUMARIND_COMMAND_ITEMS(CHECK_ITEM)
#undef CHECK_ITEM
    EXPECT_EQ(names.size(), 28);
    EXPECT_EQ(names.first(), "EditClear");
    EXPECT_EQ(names.last(), "GalrSauvLtxtUrl");
}

TEST_F(MenuBarTest, TheViewerAndGalleryCarryTheBarAndThePaletteAContextMenu)
{
    const QList<QMenu*>& menus = MenuBar1::instance().menus();
    // The casts give both elements one type, which the braced list of the loop needs.
    for (QMainWindow* w : {static_cast<QMainWindow*>(&WinCapt::instance()), static_cast<QMainWindow*>(&WinGalr::instance())}) {
        QList<QAction*> onBar = w->menuBar()->actions();
        ASSERT_EQ(onBar.size(), 6);
        // The very same menu actions are on both bars, not copies, so a change to an item shows in
        // either window.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(onBar[i], menus[i]->menuAction());
    }
    // With this policy Qt shows no menu by itself; it emits customContextMenuRequested and leaves
    // the opening to whoever is connected.
    EXPECT_EQ(WinMain::instance().contextMenuPolicy(), Qt::CustomContextMenu);
    const QList<QAction*> inPopup = MenuBar1::instance().popupMenu()->actions();
    ASSERT_EQ(inPopup.size(), 6);
    EXPECT_EQ(inPopup[5], menus[5]->menuAction());
}

TEST_F(MenuBarTest, TheStandardEditItemsActOnTheFocusedTextField)
{
    // A plain window outside the program: the Edit items must work on whichever text field has the
    // focus, not just on known ones. The field belongs to the window and is deleted with it.
    QWidget window;
    auto* field = new QLineEdit("mesure", &window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));

    QMenu* edit = MenuBar1::instance().menus().at(1);
    // Opening the menu refreshes which items are enabled, and popup() does not block, so it can be
    // hidden at once. The later triggers rely on this state, as a disabled action ignores
    // trigger().
    edit->popup(QPoint(0, 0));
    edit->hide();
    EXPECT_TRUE(MenuBar1::instance().lookup("EditSelectAll")->isEnabled());
    MenuBar1::instance().lookup("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "mesure");
    MenuBar1::instance().lookup("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    MenuBar1::instance().lookup("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "mesure");

    // The focus moves to the bare window, which is no text field. The menu has to be opened again
    // before the check, or Paste would still show the state of the first opening.
    field->clearFocus();
    window.setFocus();
    edit->popup(QPoint(0, 0));
    edit->hide();
    EXPECT_FALSE(MenuBar1::instance().lookup("EditPaste")->isEnabled());
}

TEST_F(MenuBarTest, QuitIsShownInTheInterfacesLanguage)
{
    Localisation::setLanguage("en");
    // The caption is looked up in the language set at the time of the call, so the English one is
    // kept before switching back. A name that is not in the table gives an empty caption.
    const QString english = MenuBar1::caption("FichierQuitter");
    Localisation::setLanguage("fr");
    EXPECT_EQ(english, "Quit");
    EXPECT_EQ(MenuBar1::caption("FichierQuitter"), "Quitter");
    EXPECT_EQ(MenuBar1::caption("FichMenu"), "Fichier");
    EXPECT_EQ(MenuBar1::caption("NoSuchItem"), "");
}

// A text field that binds every key, as QLineEdit binds Ctrl+Shift+Z (redo)
// and Ctrl+K (delete to the end of the line) under the Linux key scheme,
// which the offscreen platform does not use.
class GreedyField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Qt sends ShortcutOverride to the focused widget before it looks for a matching shortcut;
    // accepting it claims the key as ordinary input. By accepting every one, this field would keep
    // all shortcuts from the menu unless the program steps in earlier.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
};

// Every command shortcut does in a text field what it does elsewhere in the
// window: the field's own binding of the key never takes it from the menu.
TEST_F(MenuBarTest, ACommandShortcutWinsOverTheFocusedTextFieldsOwnKey)
{
    QStringList ran;
    std::vector<const MenuEntry*> commands;
    for (const MenuEntry& e : MenuBar1::instance().entries())
        if (!e.autoEnabled && !e.action->shortcut().isEmpty()) {
            // These pointers lead into the bar's own entries and hold only while that list is not
            // changed.
            commands.push_back(&e);
            // Each real handler is replaced by one that just notes its name, so Ctrl+W, for one,
            // does not close the gallery in mid-test. The handlers refer to a local list; the
            // fixture's tear-down puts the start-up ones back.
            app().AddMenuHandler(e.name, [&ran, name = e.name] {
                ran << name;
                return true;
            });
        }
    ASSERT_EQ(commands.size(), 16u);
    Fncts::DrapMenu = true;
    Fncts::AinitProg = true;

    WinGalr& gallery = WinGalr::instance();
    // Made before the gallery is shown, so it appears with it; a child added to a visible window
    // stays hidden until shown, and could not take the focus.
    GreedyField field("dossier", &gallery);
    gallery.show();
    QApplication::setActiveWindow(&gallery);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gallery));
    // Returns a copy of the list, so the next press, which clears it first, leaves an earlier
    // result as it was.
    const auto press = [&](QWidget* focus, const QKeySequence& key) {
        focus->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }));
        ran.clear();
        QTest::keySequence(focus, key); // as the window system gives it: to the focus
        return ran;
    };
    for (const MenuEntry* e : commands) {
        const QStringList inField = press(&field, e->action->shortcut());
        const QStringList inWindow = press(gallery.PopMenuTheme, e->action->shortcut());
        EXPECT_EQ(inField, inWindow) << e->name.toStdString();
        // Whether the item is enabled is read after the presses, once the shortcut has refreshed
        // it. An enabled command runs exactly once; a disabled one, such as CaptWinTransp while
        // the veil is hidden, runs in neither place.
        EXPECT_EQ(inField.size(), e->action->isEnabled() ? 1 : 0) << e->name.toStdString();
    }
    // The loop only compares the two places and counts, so it would accept the same wrong command
    // in both. These two name the command that must run.
    EXPECT_EQ(press(&field, QKeySequence("Ctrl+Shift+Z")), QStringList{"CaptTtEcr"});
    EXPECT_EQ(press(&field, QKeySequence("Ctrl+K")), QStringList{"FichWinKey"});
    // The standard Edit keys stay the field's own.
    EXPECT_TRUE(press(&field, QKeySequence("Ctrl+A")).isEmpty());
}
