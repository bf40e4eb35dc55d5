#pragma once
// The one seam through which every dialog of the program is shown. The real
// runner uses Qt's dialogs; tests install a runner that records and answers.

#include <QString>

class DialogRunner {
public:
    virtual ~DialogRunner() = default;

    // The plain message box: one text, one OK button. Assertion messages use it.
    virtual void messageBox(const QString& text) = 0;
};

namespace Dialogs {

// The runner in force: the one installed, or the Qt one.
DialogRunner& runner();
// Installs a runner (not owned); nullptr restores the Qt one.
void setRunner(DialogRunner* runner);

} // namespace Dialogs
