#pragma once
// Program-wide state shared by every window and module. Each value has one
// writer at a time by protocol; what a worker thread touches is atomic.

#include "shared/folder_item.h"
#include "shared/resettable_atomic.h"

#include <QLocale>
#include <QString>
#include <QStringConverter>

#include <cstdint>
#include <optional>

namespace Fncts {

// The state's fields with their start values, in one block so that
// resetState() brings back all of them; each is reached by its own name below.
struct State {
    // UI-free flag: true while no capture, rotation, generation, update
    // processing or dialog is running.
    bool DrapMenu = false;
    // Initialised flag: control handlers do their work only while it is true.
    bool AinitProg = false;
    // Stop request of the long operations; polled by worker threads.
    ResettableAtomic<bool> ArretUrg{false};
    // Tooltips are shown (a preference, default true once the preferences are read).
    bool AffHelpTag = false;
    // Text encoding of every file the program reads or writes; UTF-8 once open.
    std::optional<QStringConverter::Encoding> DefAppEncod;
    // Locale of the program's text searches; stays empty.
    std::optional<QLocale> AlocaleProg;
    // The preferences folder.
    FolderItem DossierPref;
    // Update check reporting: false = only a new version is announced.
    bool AlertVerAjour = false;
    // The downloaded version notice (or the download error) waiting to be handled.
    QString TexteVerMaJ;
    // Progress of a picture rotation, written by the rotation thread.
    ResettableAtomic<std::int32_t> FnctsPivImgNbre{0};
};

inline State state;

inline bool& DrapMenu = state.DrapMenu;
inline bool& AinitProg = state.AinitProg;
inline ResettableAtomic<bool>& ArretUrg = state.ArretUrg;
inline bool& AffHelpTag = state.AffHelpTag;
inline std::optional<QStringConverter::Encoding>& DefAppEncod = state.DefAppEncod;
inline std::optional<QLocale>& AlocaleProg = state.AlocaleProg;
inline FolderItem& DossierPref = state.DossierPref;
inline bool& AlertVerAjour = state.AlertVerAjour;
inline QString& TexteVerMaJ = state.TexteVerMaJ;
inline ResettableAtomic<std::int32_t>& FnctsPivImgNbre = state.FnctsPivImgNbre;

// Every field back to its start value.
inline void resetState() { state = State{}; }

} // namespace Fncts
