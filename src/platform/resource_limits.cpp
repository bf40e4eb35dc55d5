#include "platform/resource_limits.h"

#include <QtGlobal>

#include <climits>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform {

namespace {

// The soft limit of `resource` raised to its hard one; `unknown` where
// nothing is known or there is no limit.
long raisedLimit(int resource, long unknown)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return unknown; // nothing known: nothing refused
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(resource, &limit);
        ::getrlimit(resource, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? unknown : long(qMin<rlim_t>(limit.rlim_cur, LONG_MAX));
}

} // namespace

long raiseOpenFileLimit()
{
    return raisedLimit(RLIMIT_NOFILE, kMinOpenFiles);
}

long raiseTaskLimit()
{
    return ::geteuid() == 0 ? kMinTasks : raisedLimit(RLIMIT_NPROC, kMinTasks);
}

} // namespace Platform
