#pragma once
// The program's one menu bar: six menus of shared actions. Every window that
// shows it uses the same QAction objects, so an item enabled once is enabled
// everywhere. The viewer and gallery windows carry it as a QMenuBar, the
// palette as a context menu.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// Each caption with one access key marked ("&Fichier"), none two alike in
// the list; a "-" (separator) stays as it is and a literal "&" is doubled.
QStringList markAccessKeys(const QStringList& captions);

enum class MenuItemKind { Plain, Application, Preferences, Quit };

struct MenuEntry {
    QString name;
    QString menu;          // the menu that holds it; empty for a menu itself
    MenuItemKind kind = MenuItemKind::Plain;
    bool autoEnabled = true;
    QAction* action = nullptr;
};

class MenuBar1 : public QObject {
    Q_OBJECT
public:
    // The single bar, built on first use.
    static MenuBar1& instance();
    ~MenuBar1() override;

    const QList<QMenu*>& menus() const { return m_menus; }
    // Every menu and item, menus first in bar order, each followed by its items.
    const std::vector<MenuEntry>& entries() const { return m_entries; }
    // The menu or item of that name anywhere in the bar, or nullptr.
    QAction* lookup(const QString& name) const;
    const MenuEntry* entry(const QString& name) const;

    // The caption of the menu or item of that name in the language in force,
    // which the bar took once, as it was built; empty for an unknown name.
    static QString caption(const QString& name);
    // That caption as the menu shows it, with its access key marked among
    // those of its menu (or, for a menu, of the bar).
    static QString shownCaption(const QString& name);

    // Puts the bar on a window: into `bar` when given, else as the window's
    // context menu. Either way the window answers the items' shortcuts, the
    // menus' access keys (Alt+F) and F10, which opens the first menu.
    void carry(QWidget* window, QMenuBar* bar);
    // The context menu that holds the six menus.
    QMenu* popupMenu() const { return m_popup.get(); }

signals:
    // A menu is about to open, or a key that is one of the items' shortcuts
    // is about to be dispatched: the enabled states must be brought up to date.
    void menuBarSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuBar1();
    void build();
    void bindStandardItems();
    void autoEnableStandardItems();
    void aboutToOpen();
    // Opens the menu at `index` from the keyboard, in `bar` or as the context
    // menu of `window`.
    void openMenu(QWidget* window, QMenuBar* bar, qsizetype index);
    // The item whose shortcut the key is, or nullptr.
    const MenuEntry* itemForKey(const QKeyEvent& key) const;

    QList<QMenu*> m_menus;
    std::vector<MenuEntry> m_entries;
    std::unique_ptr<QMenu> m_popup;
};
