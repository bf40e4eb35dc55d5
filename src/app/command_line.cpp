/*
 * Goes through the raw argument array before Qt sees it. A first pass looks for a help or version
 * request anywhere on the line, so that one wins over an unknown option; a second accepts only
 * pairs of an option and its name. The value lookup refuses nothing and leaves that to the second
 * pass.
 */
#include "app/command_line.h"

#include "lumarind_version.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {
namespace {

constexpr const char* kUsage = "Usage: lumarind [--help | --version] [-display name] [-platform name]\n";

// Qt takes either form of its options.
bool isOption(const char* arg, const char* option)
{
    // Skipping one leading dash makes "--display" compare equal to "-display".
    return std::strcmp(arg, option) == 0 || (arg[0] == '-' && std::strcmp(arg + 1, option) == 0);
}

bool takesName(const char* arg) { return isOption(arg, "-display") || isOption(arg, "-platform"); }

int refused(const char* what, const char* arg)
{
    std::fprintf(stderr, "lumarind: %s: %s\n%s", what, arg, kUsage);
    return 2;
}

} // namespace

std::optional<int> answeredExit(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Lumarind %s\n", LUMARIND_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s"
                        "Measure on the screen, capture it and make HTML photo galleries.\n"
                        "A second launch brings the running Lumarind forward.\n"
                        "See lumarind(1).\n",
                        kUsage);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (!takesName(argv[i]))
            return refused("unknown option", argv[i]);
        // For "-display :0 -platform", argc is 4 and the step past "-platform" reaches 4, so
        // argv[3] is named in the refusal.
        if (++i == argc)
            return refused("a name must follow", argv[i - 1]);
    }
    return std::nullopt;
}

QString optionValue(int argc, const char* const* argv, const char* option)
{
    QString value;
    // The bound guarantees a following argument, which is skipped once taken as a name.
    for (int i = 1; i + 1 < argc; ++i)
        if (isOption(argv[i], option))
            value = QString::fromLocal8Bit(argv[++i]);
    return value;
}

} // namespace CommandLine
