#pragma once
// Which controls of some windows are switched off, taken once and put back:
// the enabling turns whole windows off while the program is busy, and a
// test that ends busy must not leave the next one with dead controls.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

class EnabledStates {
public:
    explicit EnabledStates(const QList<QWidget*>& windows)
    {
        for (QWidget* w : windows)
            for (QWidget* c : w->findChildren<QWidget*>())
                m_states << std::make_pair(QPointer<QWidget>(c), c->testAttribute(Qt::WA_ForceDisabled));
    }

    // Only a control's own state: one off because its parent is stays so.
    void restore() const
    {
        for (const auto& [c, off] : m_states)
            if (c)
                c->setEnabled(!off);
    }

private:
    QList<std::pair<QPointer<QWidget>, bool>> m_states;
};
