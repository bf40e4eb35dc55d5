#pragma once
// A thread whose body is a function: started again, it runs it again.

#include <QThread>

#include <functional>

class RunThread : public QThread {
public:
    using QThread::QThread;
    std::function<void()> onRun;

protected:
    void run() override
    {
        if (onRun)
            onRun();
    }
};
