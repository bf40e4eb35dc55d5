#pragma once
// What the capture helper was asked for, read from its command line: option
// words of letters ("-iow", "-Cx", "-T3") and then exactly one file path.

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
    int delaySeconds = 0;  // T<n>: wait before the grab
    QString path;          // the PNG to write
};

// The options, or the reason the command line is refused.
struct Parsed {
    std::optional<Options> options;
    QString error;
};
Parsed parseArguments(const QStringList& args);

// Exit codes of the helper.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailed = 3;

} // namespace ScreenCapture
