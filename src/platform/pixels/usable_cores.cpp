#include "platform/pixels/usable_cores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace Platform {

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    // A machine of more cores than the set holds: the machine's count.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace Platform
