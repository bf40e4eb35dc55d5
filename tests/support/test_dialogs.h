#pragma once
// The dialog runner of the tests: records every dialog and never blocks.
// Tests reach it through TestDialogs::current().
//
// Answers come from the queues the test fills, oldest first; an empty queue
// gives what Esc gives (the button that keeps the work on a question that
// can discard it, else the cancel button when there is one, else None; no
// file; no colour). `whileShown` runs during each message, file and
// colour request, after it is recorded: the moment the dialog is on screen.

#include "shared/dialog_runner.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

class TestDialogs final : public DialogRunner {
public:
    TestDialogs() { s_current = this; }
    ~TestDialogs() override { s_current = nullptr; }

    static TestDialogs& current() { return *s_current; }

    void messageBox(const QString& text) override { messages << text; }

    MessageAnswer messageDialog(const MessageRequest& r) override
    {
        messageRequests << r;
        shown();
        if (messageAnswers.isEmpty()) {
            if (r.discarding == MessageAnswer::Cancel)
                return MessageAnswer::Action; // what Esc gives there
            return r.cancelCaption.isEmpty() ? MessageAnswer::None : MessageAnswer::Cancel;
        }
        const MessageAnswer a = messageAnswers.takeFirst();
        // A button the dialog does not show cannot be pressed.
        if ((a == MessageAnswer::Cancel && r.cancelCaption.isEmpty())
            || (a == MessageAnswer::Alternate && r.alternateCaption.isEmpty()))
            ADD_FAILURE() << "queued answer names a button the dialog lacks: " << r.message.toStdString();
        return a;
    }

    FolderItem fileDialog(const FileRequest& r) override
    {
        fileRequests << r;
        shown();
        return fileAnswers.isEmpty() ? FolderItem() : fileAnswers.takeFirst();
    }

    std::optional<QColor> colorDialog(const ColorRequest& r) override
    {
        colorRequests << r;
        shown();
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    }

    void clear()
    {
        messages.clear();
        messageRequests.clear();
        fileRequests.clear();
        colorRequests.clear();
        messageAnswers.clear();
        fileAnswers.clear();
        colorAnswers.clear();
        whileShown = {};
    }

    // Plain message boxes shown, oldest first.
    QStringList messages;
    // Requests of the other dialogs, oldest first.
    QList<MessageRequest> messageRequests;
    QList<FileRequest> fileRequests;
    QList<ColorRequest> colorRequests;
    // Answers to give, oldest first.
    QList<MessageAnswer> messageAnswers;
    QList<FolderItem> fileAnswers;
    QList<std::optional<QColor>> colorAnswers;
    std::function<void()> whileShown;

    // Clears the record before each test, so no test sees another's dialogs.
    class Listener : public ::testing::EmptyTestEventListener {
    public:
        explicit Listener(TestDialogs* d) : m_d(d) {}
        void OnTestStart(const ::testing::TestInfo&) override { m_d->clear(); }

    private:
        TestDialogs* m_d;
    };

private:
    void shown()
    {
        if (whileShown)
            whileShown();
    }

    static inline TestDialogs* s_current = nullptr;
};
