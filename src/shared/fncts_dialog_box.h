#pragma once
// The program's message dialog and the frame every dialog is shown in.
#include <QString>

#include <functional>

class QWidget;

namespace Fncts {

// The program's message dialog: `message` (one blank when empty), an
// optional `explanation`, the default button `action` (must not be empty),
// optional `cancel` and `alternate` buttons, and an icon (0 note, 1 caution,
// 2 question, 3 stop, any other: none). With `sheet` set and a visible
// `parent` it is a sheet of the parent, otherwise application-modal; it has
// no title. Returns 1 for action, 2 for cancel, 3 for alternate, 0 otherwise.
// The UI-free flag is down while it is shown. `notes`, text from outside of
// any length, is shown under the explanation in a scrolling view.
// `discarding` (1 action, 2 cancel) names the button that discards the
// user's work: only a click on it gives it; Return, Esc and closing the
// dialog give the other one.
qint16 MyDialogBox(const QString& message, const QString& explanation, const QString& action,
                   const QString& cancel, const QString& alternate, qint16 icon,
                   QWidget* parent, bool sheet, const QString& notes = {}, qint16 discarding = 0);

// The Replace/Cancel question before a picture or a file is replaced, as a
// sheet when `parent` is shown: true only for a click on Replace.
bool ReplaceConfirmed(const QString& message, QWidget* parent = nullptr);

// Shows a dialog the way every dialog of the program is shown: inside a
// modal level (the UI-free flag down meanwhile), as a sheet of `parent` when
// `sheet` asks for it and the parent is shown (the other windows covered),
// and with the focus given back inside the parent afterwards. `show` is told
// whether it is shown as a sheet.
void runDialog(QWidget* parent, bool sheet, const std::function<void(bool asSheet)>& show);

} // namespace Fncts
