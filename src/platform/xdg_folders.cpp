/*
 * Derives the user's folders from the environment on each call, so a HOME set by settleHome counts
 * only for calls made after it. The runtime folder is handed out only after a check of its kind,
 * owner and mode.
 */
#include "platform/xdg_folders.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

QString baseFolder(const char* variable, const char* underHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(underHome);
}

} // namespace

void settleHome()
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    const passwd* pw = ::getpwuid(::getuid());
    if (pw && pw->pw_dir && pw->pw_dir[0] == '/')
        qputenv("HOME", pw->pw_dir);
}

QString dataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }
QString configHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }
QString cacheHome() { return baseFolder("XDG_CACHE_HOME", ".cache"); }

bool isPrivateFolder(const QString& path)
{
    // lstat does not follow a link, so a link to a fitting folder fails S_ISDIR. The mask takes in
    // the setuid, setgid and sticky bits: 01700 fails as 0755 does.
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

QString runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(xdg) && isPrivateFolder(xdg))
        return QDir::cleanPath(xdg);
    const QString own[] = {QDir::tempPath() + QStringLiteral("/lumarind-%1").arg(::getuid()),
                           cacheHome() + QStringLiteral("/lumarind")};
    // mkdir makes one level only, so the second candidate needs the cache folder to be there
    // first.
    QDir().mkpath(cacheHome());
    for (const QString& folder : own) {
        // Made owner-only from the start; one that was there already is
        // taken only when it passes the same check.
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
        if (isPrivateFolder(folder))
            return folder;
    }
    return QString();
}

} // namespace Platform
