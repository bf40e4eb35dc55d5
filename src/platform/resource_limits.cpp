#include "platform/resource_limits.h"

#include <sys/resource.h>

namespace Platform {

long raiseOpenFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return kMinOpenFiles; // nothing known: nothing refused
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur == RLIM_INFINITY ? kMinOpenFiles : long(files.rlim_cur);
}

} // namespace Platform
