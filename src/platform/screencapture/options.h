#pragma once
// What the capture helper was asked for, read from its command line: option
// words of letters ("-iow", "-Cx", "-T3") and then exactly one file path,
// whose extension names the picture's format: the viewer's five (.png, .jpg
// or .jpeg, .bmp, .tiff or .tif, .gif), PNG without one.

#include "platform/pixels/picture_formats.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ScreenCapture {

enum class Mode { Screen, Selection, Window };

struct Options {
    Mode mode = Mode::Screen;
    bool noShadow = false; // o: a window without its decoration's shadow
    bool cursor = false;   // C: the pointer drawn into the picture
    bool silent = false;   // x: no shutter sound
    int delaySeconds = 0;  // T<n>: wait before the grab, at most kMaxDelaySeconds
    QString path;          // the picture to write
    Platform::PictureFormat format = Platform::PictureFormat::Png; // from the path's extension
};

inline constexpr int kMaxDelaySeconds = 24 * 60 * 60;

// The options, or the reason the command line is refused; `help` when the
// usage was asked for ("-h", "--help"), `version` for "--version".
struct Parsed {
    std::optional<Options> options;
    QString error;
    bool help = false;
    bool version = false;
};
Parsed parseArguments(const QStringList& args);

// Exit codes of the helper.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailed = 3;

} // namespace ScreenCapture
