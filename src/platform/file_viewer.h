#pragma once
// The desktop's file manager and default applications, as the program asks
// them to show or open a location. Requests carry file:// URLs, never a
// command line. Tests install a recorder instead.

#include <QUrl>

#include <functional>

namespace Platform {

class FileViewer {
public:
    virtual ~FileViewer() = default;
    // Asks the file manager to show `item` selected in a window of its folder.
    // `failed` runs later, on the main thread, when no file manager takes it.
    virtual void showItem(const QUrl& item, std::function<void()> failed) = 0;
    // Opens `url` with the desktop's default application for it; false when
    // nothing here opens it (on most desktops: xdg-open is missing).
    virtual bool open(const QUrl& url) = 0;
};

// The viewer in force: the one installed, or the desktop's.
FileViewer& Viewer();
// Installs a viewer (not owned; nullptr: the desktop's); returns the one it replaces.
FileViewer* installFileViewer(FileViewer* viewer);

} // namespace Platform
