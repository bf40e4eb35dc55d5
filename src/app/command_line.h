#pragma once
// The command line a desktop program answers before it opens any window:
// --help and --version, and the two options of Qt's that the program
// honours, -display and -platform, each with a name after it. Anything else
// is refused with the usage, as the capture helper does.

#include <QString>

#include <optional>

namespace CommandLine {

// The exit code when `argv` asks for --help (or -h) or --version, after
// printing the answer on standard output, or holds anything else than these
// and the two options (2, after the usage on standard error); nullopt to go
// on starting.
std::optional<int> answeredExit(int argc, const char* const* argv);

// The name given after `option` ("-display", "-platform"), or "" when it is
// not given; the last one counts, as for Qt.
QString optionValue(int argc, const char* const* argv, const char* option);

} // namespace CommandLine
