#pragma once
// The dialog runner of the tests: records every dialog and never blocks.
// Tests reach it through TestDialogs::current().

#include "shared/dialog_runner.h"

#include <QStringList>
#include <gtest/gtest.h>

class TestDialogs final : public DialogRunner {
public:
    TestDialogs() { s_current = this; }
    ~TestDialogs() override { s_current = nullptr; }

    static TestDialogs& current() { return *s_current; }

    void messageBox(const QString& text) override { messages << text; }

    void clear() { messages.clear(); }

    // Plain message boxes shown, oldest first.
    QStringList messages;

    // Clears the record before each test, so no test sees another's dialogs.
    class Listener : public ::testing::EmptyTestEventListener {
    public:
        explicit Listener(TestDialogs* d) : m_d(d) {}
        void OnTestStart(const ::testing::TestInfo&) override { m_d->clear(); }

    private:
        TestDialogs* m_d;
    };

private:
    static inline TestDialogs* s_current = nullptr;
};
