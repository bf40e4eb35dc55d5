#pragma once
// Records the close requests a window gets and refuses them, so the test
// process goes on; `during` runs inside each one (it may go on with a quit).

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class CloseSpy : public QObject {
public:
    explicit CloseSpy(QWidget* w, std::function<void()> during = {}) : m_during(std::move(during))
    {
        w->installEventFilter(this);
    }
    int requests = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++requests;
        if (m_during)
            m_during();
        event->ignore();
        return true;
    }

private:
    std::function<void()> m_during;
};
