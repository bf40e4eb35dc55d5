/*
 * Runs a field's check from two sources: textChanged for program writes, and an event filter for
 * Return, Enter or lost focus. The line edit's modified flag tells them apart and also marks a
 * user edit still waiting for its check.
 */
#include "shared/widgets/edit_end.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace EditEnd {
namespace {

class EditEndFilter : public QObject {
public:
    EditEndFilter(QLineEdit* field, std::function<void()> check)
        : QObject(field), m_field(field), m_check(std::move(check))
    {
    }

    // The user's pending edit, once.
    void endEdit()
    {
        if (!m_field->isModified())
            return;
        // Cleared before the check, so that a focus loss the check itself causes, or one after
        // Return, doesn't run it again.
        m_field->setModified(false);
        m_check();
    }

    void programWrite()
    {
        // A user's keystroke leaves the field modified; setText does not.
        if (!m_field->isModified())
            m_check();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // A context menu over the field is still editing.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                endEdit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                endEdit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_field;
    std::function<void()> m_check;
};

} // namespace

void checkOnEditEnd(QLineEdit* field, std::function<void()> check)
{
    auto* filter = new EditEndFilter(field, std::move(check));
    field->installEventFilter(filter);
    // A check that calls setText with a different text comes back through here, so its corrections
    // must settle on a stable text.
    QObject::connect(field, &QLineEdit::textChanged, filter, [filter] { filter->programWrite(); });
}

} // namespace EditEnd
