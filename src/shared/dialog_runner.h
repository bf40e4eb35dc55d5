#pragma once
// The one seam through which every dialog of the program is shown. The real
// runner uses Qt's dialogs; tests install a runner that records and answers.
//
// A request with `sheet` set is shown window-modal on `parent` (the program's
// "sheet"); otherwise it is application-modal. Either way the dialog stands
// over `parent` (the active window when there is none, or it is hidden), so
// that the window manager places it over the window it belongs to. The
// caller decides which it is and covers the other windows while a sheet is
// up; the runner only shows.

#include "shared/folder_item.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

enum class MessageIcon { None, Note, Caution, Question, Stop };

// The button that ended a message dialog; None when it ended another way.
enum class MessageAnswer { None, Action, Cancel, Alternate };

struct MessageRequest {
    MessageIcon icon = MessageIcon::None;
    QString message;
    QString explanation;      // the smaller text under the message; may be empty
    QString notes;            // long plain text under both, in a scrolling view that wraps; may be empty
    QString actionCaption;    // the default button; empty: the platform's caption
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
    // The button that discards the user's work, if any: it is never the
    // default, and Esc or closing the dialog give the other button.
    MessageAnswer discarding = MessageAnswer::None;
    QWidget* parent = nullptr;
    bool sheet = false;
};

enum class FileDialogKind { Open, Save, Folder };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString prompt;
    FolderItem initialFolder;
    QString filter;        // Qt name filters, ";;" between them; not for folders
    QString suggestedName; // save only
    QWidget* parent = nullptr;
    bool sheet = false;
};

struct ColorRequest {
    QColor initial;
    QString prompt;
    bool alphaAllowed = false;
    QPoint position;       // where the panel should appear, screen coordinates
    QWidget* parent = nullptr;
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;

    // The plain message box: one text, one OK button. Assertion messages use it.
    virtual void messageBox(const QString& text) = 0;
    // A message with one to three buttons; returns the button pressed.
    virtual MessageAnswer messageDialog(const MessageRequest& request) = 0;
    // An open, save or folder dialog; the chosen item, Nil when cancelled.
    virtual FolderItem fileDialog(const FileRequest& request) = 0;
    // The colour panel; the chosen colour, none when cancelled.
    virtual std::optional<QColor> colorDialog(const ColorRequest& request) = 0;
};

namespace Dialogs {

// The runner in force: the one installed, or the Qt one.
DialogRunner& runner();
// Installs a runner (not owned; nullptr: the Qt one); returns the one it replaces.
DialogRunner* installRunner(DialogRunner* runner);

// Set on the dialogs the runner creates: they are not windows of the program.
inline constexpr const char* kSeamDialogProperty = "lumarindSeamDialog";

} // namespace Dialogs
