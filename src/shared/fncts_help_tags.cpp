/*
 * Keeps the tooltips of a window's controls in a flat list, so that they can be cleared and
 * brought back. The first call fills the list and returns; later calls walk the controls and
 * either apply the preference to each or store a new text under a matching key. AffHelpTag decides
 * what is shown, while the list keeps the texts either way.
 */
#include "shared/fncts_help_tags.h"

#include "shared/fncts_message.h"
#include "shared/fncts_state.h"
#include "shared/window_extensions.h"

#include <QThread>
#include <QWidget>

namespace Fncts {

namespace {

const QString kAssertHead = QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\n");

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The position of a control's remembered tooltip, or -1. Keys are looked for
// in the second half only, so a tooltip equal to a key is never taken for one.
qsizetype tooltipIndex(const QStringList& memory, const QString& key)
{
    // With three controls the list has six entries, so a key found at 4 belongs to the tooltip at
    // 4 - 3 = 1.
    const qsizetype n = memory.size() / 2;
    for (qsizetype i = n; i < 2 * n; ++i)
        if (sameKey(memory[i], key))
            return i - n;
    return -1;
}

void fill(QWidget* window, QStringList& memory)
{
    QStringList keys;
    for (QWidget* control : WindowExtensions::Controls(window)) {
        keys << WindowExtensions::controlKey(control);
        // The text must be remembered before the next step clears it.
        memory << control->toolTip();
        if (!AffHelpTag)
            control->setToolTip(QString());
        QThread::yieldCurrentThread();
    }
    // Appending the keys only after the walk keeps the two halves equally long and in the same
    // order, which tooltipIndex relies on.
    memory << keys;
}

void applyPreference(QWidget* control, const QStringList& memory)
{
    if (!AffHelpTag) {
        control->setToolTip(QString());
        return;
    }
    const qsizetype i = tooltipIndex(memory, WindowExtensions::controlKey(control));
    // A control whose key is not in the memory keeps the tooltip it has.
    if (i >= 0)
        control->setToolTip(memory[i]);
}

void store(QWidget* control, QStringList& memory, const QString& key, const QString& text)
{
    const qsizetype i = tooltipIndex(memory, key);
    if (i < 0) {
        MessageBox(kAssertHead + key + "\niNbre = -1");
        return;
    }
    // The memory changes even while tooltips are off, so the new text is the one restored later.
    memory[i] = text;
    if (AffHelpTag)
        control->setToolTip(text);
    else if (!control->toolTip().isEmpty())
        MessageBox(kAssertHead + key + "' helptag should be empty '' :\n'" + control->toolTip() + "'");
}

} // namespace

QStringList& CmAffMasqHelpTag(QWidget* window, QStringList& memory, const QString& key,
                              const QString& text)
{
    // An empty list marks the first call, so a window without controls comes through here each
    // time.
    if (memory.isEmpty()) {
        fill(window, memory);
        return memory;
    }
    for (QWidget* control : WindowExtensions::Controls(window)) {
        if (key.isEmpty())
            applyPreference(control, memory);
        else if (sameKey(key, WindowExtensions::controlKey(control)))
            store(control, memory, key, text);
        QThread::yieldCurrentThread();
    }
    return memory;
}

} // namespace Fncts
