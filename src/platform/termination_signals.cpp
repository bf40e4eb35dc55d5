#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may only write to a descriptor; the event loop reads the
// other end of the pair.
int g_pair[2] = {-1, -1};
std::function<void()> g_onRequest;

// When the oldest request the event loop has not taken yet was made, in
// seconds of the monotonic clock; 0 when it has taken them all.
volatile sig_atomic_t g_unansweredSince = 0;
constexpr time_t kStuckSeconds = 1;

time_t now()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t); // async-signal-safe
    return t.tv_sec + 1; // never 0
}

void onSignal(int sig)
{
    const time_t since = g_unansweredSince;
    if (since != 0 && now() - since >= kStuckSeconds)
        ::_exit(128 + sig); // the loop has not turned since: nothing else can answer
    if (since == 0)
        g_unansweredSince = now();
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pair[0], &byte, 1);
}

} // namespace

namespace Platform {

void watchTerminationSignals(std::function<void()> onRequest)
{
    g_onRequest = std::move(onRequest);
    if (g_pair[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_pair[1], &byte, 1);
        g_unansweredSince = 0;
        // Answered from a call of its own: whatever the answer shows (a
        // modal dialog) then runs its loop outside this notifier, which the
        // event loop does not dispatch again while inside it, so the next
        // signal still comes through.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { if (g_onRequest) g_onRequest(); }, Qt::QueuedConnection);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &action, nullptr);
}

} // namespace Platform
