#pragma once
// The two options a desktop program answers on its command line before it
// opens any window: --help and --version. Everything else is left to Qt
// (-display, -platform, ...) and the program itself.

#include <optional>

namespace CommandLine {

// The exit code when `argv` asks for --help (or -h) or --version, after
// printing the answer on standard output; nullopt to go on starting.
std::optional<int> answeredExit(int argc, const char* const* argv);

} // namespace CommandLine
