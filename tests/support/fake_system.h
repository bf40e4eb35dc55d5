#pragma once
// A tick clock the test moves by hand (optionally advancing on each reading,
// so busy waits end) and a beep counter that records the tick of each beep,
// in force while the object lives.

#include "shared/system.h"
#include "support/scoped_install.h"

#include <QList>

#include <atomic>

class FakeSystem final : public System::Services {
public:
    explicit FakeSystem(qint64 start = 1000, qint64 stepPerRead = 0) : m_now(start), m_step(stepPerRead) {}
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    qint64 ticks() override { return m_now.fetch_add(m_step); }
    void beep() override { beeps << m_now.load(); }

    qint64 now() const { return m_now.load(); }
    void set(qint64 t) { m_now = t; }
    void advance(qint64 d) { m_now += d; }
    void setStep(qint64 s) { m_step = s; }

    // The tick at which each beep sounded.
    QList<qint64> beeps;

private:
    std::atomic<qint64> m_now;
    std::atomic<qint64> m_step;
    ScopedInstall<System::Services> m_installed{System::installServices, this};
};
