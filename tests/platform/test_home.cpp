// The home folder everything else is found from.
#include "platform/xdg_folders.h"
#include "support/env_var.h"

#include <QDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// Checks that settleHome fills in a missing or empty HOME from the user's password entry and
// leaves a set one alone.
TEST(Home, AnUnsetOrEmptyHomeIsTakenFromThePasswordDatabase)
{
    const QString own = QDir::cleanPath(QString::fromLocal8Bit(::getpwuid(::getuid())->pw_dir));
    // Empty counts as unset, so dataHome has to derive its folder from HOME.
    EnvVar data("XDG_DATA_HOME", QString());
    for (const bool unset : {true, false}) {
        EnvVar home("HOME", QString());
        // The first pass removes the variable; the second keeps it empty.
        if (unset)
            qunsetenv("HOME");
        Platform::settleHome();
        EXPECT_EQ(QDir::cleanPath(qEnvironmentVariable("HOME")), own) << (unset ? "unset" : "empty");
        EXPECT_EQ(Platform::dataHome(), own + "/.local/share") << "never under /";
    }
    EnvVar chosen("HOME", "/somewhere/else");
    Platform::settleHome();
    EXPECT_EQ(qEnvironmentVariable("HOME"), "/somewhere/else") << "a home that is set stays";
}
