#pragma once
// Which named controls of some windows are switched off, taken once and put
// back: the enabling turns whole windows off while the program is busy, and
// a test that ends busy must not leave the next one with dead controls. A
// window made anew finds its controls by their names.

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class EnabledStates {
public:
    using Windows = std::function<QList<QWidget*>()>;

    explicit EnabledStates(Windows windows) : m_windows(std::move(windows))
    {
        forEachControl([this](const QString& key, QWidget* c) { m_off.insert(key, c->testAttribute(Qt::WA_ForceDisabled)); });
    }

    // Only a control's own state: one off because its parent is stays so.
    void restore() const
    {
        forEachControl([this](const QString& key, QWidget* c) {
            if (m_off.contains(key))
                c->setEnabled(!m_off.value(key));
        });
    }

private:
    void forEachControl(const std::function<void(const QString&, QWidget*)>& f) const
    {
        for (QWidget* w : m_windows())
            for (QWidget* c : w->findChildren<QWidget*>())
                if (!c->objectName().isEmpty())
                    f(QString::fromLatin1(w->metaObject()->className()) + '/' + c->objectName(), c);
    }

    Windows m_windows;
    QHash<QString, bool> m_off;
};
