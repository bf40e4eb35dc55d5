#include "app/command_line.h"

#include "lumarind_version.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {

std::optional<int> answeredExit(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Lumarind %s\n", LUMARIND_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: lumarind [--help | --version]\n"
                        "Measure on the screen, capture it and make HTML photo galleries.\n"
                        "A second launch brings the running Lumarind forward.\n"
                        "See lumarind(1).\n");
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace CommandLine
