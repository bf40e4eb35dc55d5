#pragma once
// The open, save and folder dialogs of every window, with one rule for the
// folder they open in and the name a save dialog suggests.

#include "shared/folder_item.h"

#include <QString>

class QWidget;

namespace Fncts {

// The folder that holds the program's executable: the last resort for the
// folder a dialog opens in.
FolderItem RetDossCetApp();

// The folder a dialog opens in: a real folder given as the initial item
// itself, else the item's parent; with neither, Documents (or the program's
// folder when the system has no Documents folder).
FolderItem dialogInitialFolder(const FolderItem& initial);

// The name a save dialog suggests: `suggested` when given; else, for a file
// or package given as the initial item, its name without its extension.
QString dialogSuggestedName(const FolderItem& initial, const QString& suggested);

// Each returns the chosen item, or Nil when the user cancels. `filter` is a
// file-type filter text (FileTypes::Filter); the dialog is a sheet of
// `parent` only when `sheet` is true and the parent is shown.
FolderItem MyDialogLoad(const FolderItem& initial, const QString& prompt, const QString& filter,
                        QWidget* parent, bool sheet);
FolderItem MyDialogSave(const FolderItem& initial, const QString& prompt, const QString& filter,
                        const QString& suggested, QWidget* parent, bool sheet);
FolderItem MyDialogFolder(const FolderItem& initial, const QString& prompt, QWidget* parent, bool sheet);

} // namespace Fncts
