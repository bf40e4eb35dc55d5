/*
 * Turns an application's path, a desktop file or a plain executable, into an identity, and uses
 * that to find, quit or bring forward its running processes. The identity is the canonical
 * executable plus the arguments the application is started with; a desktop file's come from its
 * Exec line, unescaped first and then split into words. Processes are matched against it through
 * processTable(), read anew on each call. Activation goes on from the matching pids to an X11
 * window that names one of them, and asks the window manager to activate it.
 */
#include "platform/processes.h"

#include "platform/process_table.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <QtGui/qguiapplication_platform.h>

#include <signal.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform {

namespace {

// The general escapes of desktop-entry string values (\s \n \t \r \\).
QString unescapeValue(const QString& v)
{
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        // This pass comes before the quoting rules of execWords, so a backslash inside quotes is
        // halved twice: four in the file are two after this and one in the final word.
        out += c == 's' ? QChar(' ') : c == 'n' ? QChar('\n') : c == 't' ? QChar('\t')
             : c == 'r' ? QChar('\r') : c;
    }
    return out;
}

// The words of an Exec command line: plain up to a blank, or double-quoted, in
// which \" \` \$ \\ stand for the character itself. An unterminated quote
// ends the list with an empty word, so the line stands for nothing.
QStringList execWords(const QString& exec)
{
    QStringList words;
    const QString s = exec.trimmed();
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        // A quote counts only at the start of a word; further in, it is an ordinary character, so
        // a"b is one word.
        if (s[i] != '"') {
            while (i < s.size() && !s[i].isSpace())
                word += s[i++];
            words << word;
            continue;
        }
        for (++i; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] == '\\' && i + 1 < s.size())
                ++i;
            word += s[i];
        }
        if (i == s.size())
            return words << QString();  // unterminated quote
        // Steps over the closing quote. The word is added even when empty, so "" counts as an
        // argument.
        ++i;
        words << word;
    }
    return words;
}

QString firstWord(const QString& exec) { return execWords(exec).value(0); }

// The Exec value of the [Desktop Entry] group, empty when there is none.
QString execLine(const QString& desktopPath)
{
    QFile f;
    if (!openRegularFile(f, desktopPath))
        return {};
    QTextStream in(&f);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[')) {
            // Any other group header switches this off again, so the Exec of a desktop action is
            // not taken for the application's.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Only the first '=' divides key from value: "Exec=app --size=3" keeps "app --size=3"
        // whole.
        if (inEntry && eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
            return unescapeValue(line.mid(eq + 1).trimmed());
    }
    return {};
}

// Links are resolved because the result is compared with what /proc/<pid>/exe names, which is the
// resolved file. Directories can carry the execute bit too, hence the test for a file.
QString canonicalExecutable(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isExecutable())
        return {};
    return fi.canonicalFilePath();
}

// A program that only starts another one. Taking it for the application
// would count, and quit, every unrelated process it runs for.
bool isWrapper(const QString& canonicalExe)
{
    // The name tested is the one after links are resolved: where sh is a link to dash, it is
    // "dash" that has to be listed.
    static const QStringList wrappers = {"env", "sh", "dash", "bash", "flatpak", "snap"};
    return wrappers.contains(QFileInfo(canonicalExe).fileName());
}

QString desktopExecutable(const QString& desktopPath)
{
    // A bare name is looked up in PATH and an absolute path is taken as it is. A relative path
    // with a slash has no known base directory, so it leaves the result empty, as a wrapper does.
    const QString program = firstWord(execLine(desktopPath));
    QString exe;
    if (!program.contains('/'))
        exe = canonicalExecutable(QStandardPaths::findExecutable(program));
    else if (program.startsWith('/'))
        exe = canonicalExecutable(program);
    return isWrapper(exe) ? QString() : exe;
}

} // namespace

QStringList applicationArguments(const QString& appPath)
{
    if (!appPath.endsWith(QLatin1String(".desktop")))
        return {};
    QStringList args;
    const QStringList words = execWords(execLine(appPath)).mid(1);
    // "app --new %U" gives just "--new", and "100%%" becomes "100%".
    for (const QString& w : words) {
        // Field codes stand for files, URLs, the icon or the name; none is given.
        if (w.size() == 2 && w[0] == '%' && w[1].isLetter())
            continue;
        QString a = w;
        args << a.replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return args;
}

QString applicationExecutable(const QString& appPath)
{
    if (appPath.endsWith(QLatin1String(".desktop")))
        return desktopExecutable(appPath);
    return appPath.isEmpty() ? QString() : canonicalExecutable(appPath);
}

AppIdentity applicationIdentity(const QString& appPath)
{
    return {applicationExecutable(appPath), applicationArguments(appPath)};
}

// The arguments must match exactly: with "--new" in the identity, "app --new" matches but "app
// --new file" does not. The executable must not be empty, or an unresolved application would match
// processes whose own executable is unreadable. sliced(1) needs at least one element, so the test
// for an empty argv has to come before it.
bool standsFor(const AppIdentity& app, const QString& processExe, const QStringList& argv)
{
    return !app.executable.isEmpty() && processExe == app.executable && !argv.isEmpty()
           && argv.sliced(1) == app.arguments;
}

QList<qint64> processesOf(const AppIdentity& app)
{
    QList<qint64> pids;
    if (app.executable.isEmpty())
        return pids;
    for (const ProcessEntry& p : processTable().list())
        if (standsFor(app, p.executable, p.argv))
            pids.append(p.pid);
    return pids;
}

int quitProcesses(const AppIdentity& app)
{
    int asked = 0;
    // signal() gives true or false, added as 1 or 0. The sum counts signals sent, not processes
    // that have ended; nothing here waits for them.
    for (const qint64 pid : processesOf(app))
        asked += processTable().signal(pid, SIGTERM);
    return asked;
}

// Unlike standsFor, this ignores the arguments. It looks the pid up in a fresh listing, since the
// system may have given the number to another program after the caller learned it.
bool runsExecutableOf(qint64 pid, const AppIdentity& app)
{
    const QList<ProcessEntry> entries = processTable().list();
    return !app.executable.isEmpty() && std::any_of(entries.cbegin(), entries.cend(), [&](const ProcessEntry& p) {
        return p.pid == pid && p.executable == app.executable;
    });
}

bool quitProcess(qint64 pid, const AppIdentity& app)
{
    return runsExecutableOf(pid, app) && processTable().signal(pid, SIGTERM);
}

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 1 asks only for an atom that already exists, so an unknown name gives XCB_ATOM_NONE,
    // which property32 answers with an empty list. xcb allocates replies with malloc, hence free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A 32-bit list property of a window (at most 4096 items).
QList<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
{
    QList<uint32_t> values;
    if (prop == XCB_ATOM_NONE)
        return values;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 4096), nullptr), &std::free);
    if (!r || r->format != 32)
        return values;
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    // The length is in bytes: 12 bytes are 3 items.
    values = QList<uint32_t>(data, data + xcb_get_property_value_length(r.get()) / 4);
    return values;
}

} // namespace

Activation activateProcesses(const AppIdentity& app)
{
    // Null without an application object or on a platform other than X11, such as Wayland.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return Activation::NoWindowSystem;
    const QList<qint64> pids = processesOf(app);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Bottom to top, so the last match is the window the user saw last.
    QList<uint32_t> windows = property32(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // The plain list is not in stacking order, so with this fallback the last match need not be
    // the topmost window.
    if (windows.isEmpty())
        windows = property32(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    // Searches from the end, the top of the stack. A window without _NET_WM_PID cannot be tied to
    // a process and is passed over.
    const auto found = std::find_if(windows.crbegin(), windows.crend(), [&](uint32_t w) {
        const QList<uint32_t> pid = property32(c, w, wmPid, XCB_ATOM_CARDINAL);
        return !pid.isEmpty() && pids.contains(qint64(pid.first()));
    });
    if (found == windows.crend())
        return Activation::NoWindow;

    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = *found;
    ev.type = atom(c, "_NET_ACTIVE_WINDOW");
    ev.data.data32[0] = 2;  // asked on the user's behalf, like a task bar
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root window with these two masks because that is where a window
    // manager listens. It may still decline, so the result says only that the request was made.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    // xcb buffers requests; without the flush this one could stay unsent.
    xcb_flush(c);
    return Activation::Requested;
}

} // namespace Platform
