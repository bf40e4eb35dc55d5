#pragma once
// Tooltips switched off by the user's preference are set to the empty text;
// the help-tag memory keeps what they were, so they can come back.

#include <QString>
#include <QStringList>

class QWidget;

namespace Fncts {

// Works on `memory`, the help-tag memory of `window`, and returns it:
// - empty memory (first call): fills it with the tooltip of every control of
//   the window, then with every control's key, in the same order; clears the
//   tooltips when Fncts::AffHelpTag is off. `key` and `text` are not used.
// - empty key: restores every remembered tooltip when AffHelpTag is on; clears
//   the tooltip of every control when it is off.
// - a control's key (letter case ignored): remembers `text` as that control's
//   tooltip, and shows it while AffHelpTag is on.
// Inconsistencies are reported by an assertion message; the walk goes on.
QStringList& CmAffMasqHelpTag(QWidget* window, QStringList& memory, const QString& key,
                              const QString& text);

} // namespace Fncts

// The help-tag memory of one window class, held by each of its windows as the
// member `AffMasqHelpTag`:
//     HelpTagMemory<WinInfos> AffMasqHelpTag{this};
//     ...
//     AffMasqHelpTag({}, {});
// The texts belong to the class, not to one window, so a window made anew at
// each use finds what its first instance remembered.
template <class WindowClass>
class HelpTagMemory {
public:
    explicit HelpTagMemory(QWidget* window) : m_window(window) {}

    void operator()(const QString& key, const QString& text)
    {
        Fncts::CmAffMasqHelpTag(m_window, s_elements, key, text);
    }

    // The remembered tooltips, then the control keys.
    static const QStringList& elements() { return s_elements; }

private:
    QWidget* m_window;
    static inline QStringList s_elements;
};
