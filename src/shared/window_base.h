#pragma once
// What every window of the program shares: one instance made on first use
// (and made anew after it went), the activation routed through the UI-block
// check, the close routed to the window's Event_CancelClosing with the quit
// state, the UI-block label set, the help-tag memory, and `place`, which
// names a control, sets it at its design rectangle under its edge locks and
// gives it its tab index.

#include "shared/fncts_help_tags.h"
#include "shared/fncts_sheets.h"
#include "shared/quit_state.h"
#include "shared/widgets/design_state.h"
#include "shared/widgets/edge_locks.h"

#include <QCloseEvent>
#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

template <class Derived, class QtBase>
class WindowBase : public QtBase {
public:
    // The window, made on first use. A window that went (deleted, or given up
    // by dropInstance) is made anew at the next use.
    static Derived& instance()
    {
        if (!s_instance) {
            s_instance = new Derived;
            // Through the base, where these are declared.
            WindowBase* made = s_instance.data();
            made->m_design.take(made);
            made->madeAsInstance();
        }
        return *s_instance;
    }

    // Every control back to the values, texts, tooltips, place, enabling and
    // visibility it had when the window was made; the controls under edge
    // locks placed for the window's present size.
    void returnToDesign() const
    {
        m_design.restore();
        if (m_locks)
            m_locks->apply();
    }

    // The UI-block label set, made by makeLabBlockUI.
    QList<::LabBlockUI*> LabBlockUI;

    // Refreshes the tooltips through the window's help-tag memory.
    HelpTagMemory<Derived> AffMasqHelpTag{this};

    // Tab indexes of `place`: no place in the tab order, or never focused.
    static constexpr int kNoTab = -1;
    static constexpr int kNoFocus = -2;
    static constexpr int kLeftTop = EdgeLocks::LockLeft | EdgeLocks::LockTop;

protected:
    explicit WindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : QtBase(parent, flags) {}

    // The close box's rules: true refuses. `appQuitting`: the whole program
    // is closing rather than this window. Accepting is the default.
    virtual bool Event_CancelClosing(bool appQuitting)
    {
        Q_UNUSED(appQuitting);
        return false;
    }
    // The window's own activation work, run while no sheet blocks it.
    virtual void Event_Activated() {}
    // Run once the instance is made and reachable through instance().
    virtual void madeAsInstance() {}

    // Whether the activation goes through the UI-block check (all windows but
    // the colour picker).
    bool m_routesActivation = true;

    // The next instance() makes a new window; this one is deleted later.
    void dropInstance()
    {
        if (s_instance == this)
            s_instance = nullptr;
        this->deleteLater();
    }

    // Makes the window's UI-block label set (after its own controls, so that
    // the labels lie in the window's creation order).
    void makeLabBlockUI()
    {
        Fncts::CreerLabBlockUI(this);
        LabBlockUI = this->template findChildren<::LabBlockUI*>(Qt::FindDirectChildrenOnly);
    }

    // From now on `place` keeps controls at their design distances from the
    // edges they are locked to in the content area, designed at `designSize`.
    void lockEdges(QSize designSize) { m_locks = new EdgeLocks(content(), designSize); }
    EdgeLocks* edgeLocks() const { return m_locks; }

    // The area controls are placed in: the central widget of a main window.
    QWidget* content()
    {
        if constexpr (std::is_base_of_v<QMainWindow, QtBase>)
            return this->centralWidget();
        else
            return this;
    }

    // Names `control`, puts it in the content area at `design` under `locks`
    // and gives it tab index `tab` (applyTabOrder orders them).
    template <class C>
    C* place(C* control, const char* name, QRect design, int locks = kLeftTop, int tab = kNoTab)
    {
        control->setObjectName(QString::fromLatin1(name));
        if (control->parentWidget() != content())
            control->setParent(content());
        if (m_locks)
            m_locks->add(control, design, locks);
        else
            control->setGeometry(design);
        if (tab >= 0)
            m_tabOrder.emplace_back(tab, control);
        else if (tab == kNoFocus)
            control->setFocusPolicy(Qt::NoFocus);
        return control;
    }

    // Tab visits the placed controls that take the focus in ascending index.
    void applyTabOrder()
    {
        std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QWidget* previous = nullptr;
        for (const auto& [tab, control] : m_tabOrder) {
            if (control->focusPolicy() == Qt::NoFocus)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        m_tabOrder.clear();
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && m_routesActivation)
            Fncts::WindowActivated(this, [this] { Event_Activated(); });
        return QtBase::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        const bool refused = Event_CancelClosing(QuitState::appQuitting);
        if (!refused)
            Fncts::WAcrashWinClose(this);
        event->setAccepted(!refused);
    }

private:
    static inline QPointer<Derived> s_instance;
    DesignState m_design;
    EdgeLocks* m_locks = nullptr;
    std::vector<std::pair<int, QWidget*>> m_tabOrder;
};
