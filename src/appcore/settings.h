#pragma once
// The preferences as values. `Settings` is every preference the preferences
// file keeps, each with its value before any file is read; the file reads and
// writes it, and its owners load from it and store into it. The windows'
// places are not in it: they stay with their windows (`Places` carries them
// to and from the file).

#include "shared/folder_item.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>

namespace Prefs {

// The preferences window's options. `options()` is their one store while the
// program runs: the window shows it and stores each change into it, and
// whoever needs an option reads it there.
struct Options {
    static constexpr int kLaunchRows = 4; // last used, WinMain, WinCapt, WinGalr
    static constexpr int kDelayRows = 8;  // "8" down to "1" seconds

    int launchRow = 0; // 0: the window current at the last quit
    bool oneWindow = false;
    bool revealAfterSave = true;
    int delayRow = 5; // 3 seconds
    bool captureSound = true;
    bool noShadow = false;
    bool cursor = false;
    bool autoUpdate = false;

    // The delayed capture's delay: row 0 is 8 seconds, row 7 is 1.
    int delaySeconds() const { return kDelayRows - delayRow; }
    bool operator==(const Options&) const = default;
};

Options& options();

struct Settings {
    // The program's own (App and the shared modules).
    QDateTime launchDate; // written: this launch; read: the previous one (none: this one)
    bool donated = false;
    bool helpTags = true;
    qint16 volume = -1; // out of 0..100: 80
    QString frontWindow = QStringLiteral("WinGalr");
    FolderItem captureFolder;
    FolderItem magnifier;
    std::array<qint16, 2> keyViewerPlace{-1, -1};
    bool keyViewerShown = false;

    Options options;

    // The palette and its veil.
    struct Palette {
        bool veilShown = false;
        bool expanded = false;
        qint16 opacity = 60; // brought into the slider's range when loaded
        bool launchMagnifier = false;
        bool quitMagnifier = false;
        FolderItem background;
        QString rectColour; // colour code text; none gives &h7F007F
        bool operator==(const Palette&) const = default;
    } palette;

    // The capture viewer.
    struct Viewer {
        qint16 formatIndex = -1; // a row of the format popup; others are ignored
        QString cropColour;      // colour code text; none gives &h7F007F
        bool operator==(const Viewer&) const = default;
    } viewer;

    // The gallery window.
    struct Gallery {
        QString columnWidths = QStringLiteral("40,130,50,150,150,*,0"); // taken only with one field per column
        QString theme;
        bool originals = false;
        int dateRow = 0; // brought into the popup's rows when loaded
        bool openBrowser = true;
        bool update = true;
        FolderItem destination;
        FolderItem lastImages;
        FolderItem lastAlbum;
        bool operator==(const Gallery&) const = default;
    } gallery;

    bool operator==(const Settings&) const = default;
};

// Where and how the windows stand, as the file keeps it: the palette's
// corner, the others' rectangles (-1, -1, 0, 0 for none saved); the veil's
// rectangle is its window-mode one.
struct Places {
    QPoint palette{-1, -1};
    QRect veil{-1, -1, 0, 0};
    bool veilFullScreen = false;
    QRect viewer{-1, -1, 0, 0};
    QRect gallery{-1, -1, 0, 0};
    bool operator==(const Places&) const = default;
};

} // namespace Prefs
