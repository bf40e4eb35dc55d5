#pragma once
// Program-wide state shared by every window and module. Each value has one
// writer at a time by protocol; what a worker thread touches is atomic.

#include "shared/folder_item.h"

#include <QLocale>
#include <QString>
#include <QStringConverter>

#include <atomic>
#include <cstdint>
#include <optional>

namespace Fncts {

// UI-free flag: true while no capture, rotation, generation, update processing
// or dialog is running.
inline bool DrapMenu = false;
// Initialised flag: control handlers do their work only while it is true.
inline bool AinitProg = false;
// Stop request of the long operations; polled by worker threads.
inline std::atomic<bool> ArretUrg{false};
// Tooltips are shown (a preference, default true once the preferences are read).
inline bool AffHelpTag = false;
// Text encoding of every file the program reads or writes; UTF-8 once open.
inline std::optional<QStringConverter::Encoding> DefAppEncod;
// Locale of the program's text searches; stays empty.
inline std::optional<QLocale> AlocaleProg;
// The preferences folder.
inline FolderItem DossierPref;
// Update check reporting: false = only a new version is announced.
inline bool AlertVerAjour = false;
// The downloaded version notice (or the download error) waiting to be handled.
inline QString TexteVerMaJ;
// Progress of a picture rotation, written by the rotation thread.
inline std::atomic<std::int32_t> FnctsPivImgNbre{0};

} // namespace Fncts
