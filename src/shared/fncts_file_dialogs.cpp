/*
 * Prepares the open, save and folder dialogs and runs them through runDialog. Each builds a
 * FileRequest whose starting folder comes from the initial item; open and save add a filter, and
 * save adds a suggested name. The chosen item comes back through a captured local, which stays Nil
 * when nothing is chosen.
 */
#include "shared/fncts_file_dialogs.h"

#include "shared/dialog_runner.h"
#include "shared/file_types.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace Fncts {

namespace {

// An initial item that is not a real folder stands for the folder around it.
bool opensInParent(const FolderItem& initial)
{
    // The Nil test must come first, since IsDoss_f throws on a Nil item. A package is not a real
    // folder, so it too opens in the folder around it.
    return !initial.isNil() && !IsDoss_f(initial) && !initial.parent().isNil();
}

FolderItem runFileDialog(FileRequest request, QWidget* parent, bool sheet)
{
    // The request is a copy, so the caller's own stays as it was and can be used for another
    // round.
    request.parent = parent;
    FolderItem chosen;
    runDialog(parent, sheet, [&](bool asSheet) {
        request.sheet = asSheet;
        chosen = Dialogs::runner().fileDialog(request);
    });
    return chosen;
}

FileRequest request(FileDialogKind kind, const FolderItem& initial, const QString& prompt)
{
    FileRequest r;
    r.kind = kind;
    r.prompt = prompt;
    r.initialFolder = dialogInitialFolder(initial);
    return r;
}

} // namespace

FolderItem RetDossCetApp()
{
    return FolderItem(QCoreApplication::applicationDirPath());
}

FolderItem dialogInitialFolder(const FolderItem& initial)
{
    if (!initial.isNil() && IsDoss_f(initial))
        return initial;
    if (opensInParent(initial))
        return initial.parent();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? RetDossCetApp() : FolderItem(documents);
}

QString dialogSuggestedName(const FolderItem& initial, const QString& suggested)
{
    // A real folder as the initial item gives no name, so the suggestion stays empty.
    if (!suggested.isEmpty() || !opensInParent(initial))
        return suggested;
    const QString name = NrmStgEnc(initial.name());
    // For a nine-character name with the extension ".jpg", 9 - 4 keeps the first five characters;
    // without an extension the whole name stays.
    return name.left(name.size() - Extension_f(initial, true).size());
}

FolderItem MyDialogLoad(const FolderItem& initial, const QString& prompt, const QString& filter,
                        QWidget* parent, bool sheet)
{
    FileRequest r = request(FileDialogKind::Open, initial, prompt);
    r.filter = FileTypes::qtFilter(filter);
    // A pattern cannot pick out executables: a file the filter's types do not
    // take is refused with a beep and the dialog comes back.
    for (;;) {
        const FolderItem chosen = runFileDialog(r, parent, sheet);
        // Nil is tested first so that cancelling always ends the loop. With an empty filter the
        // first choice is taken as it is.
        if (chosen.isNil() || filter.isEmpty() || FileTypes::accepts(filter, chosen))
            return chosen;
        BeepNbT(1);
        // The dialog reopens beside the refused file, not in the folder it first started in.
        r.initialFolder = chosen.parent();
    }
}

FolderItem MyDialogSave(const FolderItem& initial, const QString& prompt, const QString& filter,
                        const QString& suggested, QWidget* parent, bool sheet)
{
    FileRequest r = request(FileDialogKind::Save, initial, prompt);
    r.filter = FileTypes::qtFilter(filter);
    r.suggestedName = dialogSuggestedName(initial, suggested);
    return runFileDialog(r, parent, sheet);
}

FolderItem MyDialogFolder(const FolderItem& initial, const QString& prompt, QWidget* parent, bool sheet)
{
    return runFileDialog(request(FileDialogKind::Folder, initial, prompt), parent, sheet);
}

} // namespace Fncts
