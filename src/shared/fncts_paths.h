#pragma once
// The program's own text form of a location, stored in the preferences file
// and in path lists: the volume name, then the folder names down to the item,
// joined by ":" ("Root:home:anna:Pictures:a/b.jpg"). A ":" inside a name is
// written as "/". The volume name is in Unicode NFC; every other name stands
// as the file system holds it, so that two names differing only in their
// normalisation stay two files. A text in another normalisation still finds
// its file (see GetFitemAbsPath).

#include "shared/folder_item.h"

#include <QString>

namespace Fncts {

// The "use the default" marker of NrmStgEnc (-128 as an unsigned number): NFC.
inline constexpr quint32 kNrmDefaultForm = 0xFFFFFF80u;

// The path form of `item`; with `colonAfterFolder` a folder ends in ":".
// Items on a mounted volume start with that volume's name. Throws
// NilObjectException for a Nil item.
QString AbsPath_f(const FolderItem& item, bool colonAfterFolder);

// The item a path form names, on the first visible, readable volume of that
// name that holds its folders (the whole path preferred); Nil when none does.
// Each segment is one literal name: an empty segment, ".", ".." or a NUL gives
// Nil. The last item need not exist. With `resolveLast` an alias in the last
// segment gives its target; aliases in the middle are never followed. A
// name is found as written, else as the one name equal to it in NFC.
FolderItem GetFitemAbsPath(const QString& absPath, bool resolveLast);

// One name between its file-system form and its display form: `toDisplay`
// turns ":" into "/" (then NFC when `normalise`); otherwise "/" becomes ":"
// and `normalise` is ignored.
QString Naff(const QString& name, bool toDisplay, bool normalise);

// `text` in Unicode normalisation form 0 = NFD, 1 = NFKD, 2 = NFC, 3 = NFKC;
// kNrmDefaultForm means NFC, any other value leaves the text unchanged.
QString NrmStgEnc(const QString& text, quint32 form = kNrmDefaultForm);

// The top of the item's parent chain (the root folder). Throws
// NilObjectException for a Nil item.
FolderItem Volume_f(const FolderItem& item);

} // namespace Fncts
