#pragma once
// Work on a large picture split into parts, the parts shared among as many
// threads as this program may use cores (the calling one included).

#include "platform/pixels/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Platform {

// Calls work(i) once for every i in [0, parts), in any order and on several
// threads at once, and returns when every call has returned. `work` must not
// throw; a part that fails says so through what it writes.
template <class Work>
void forEachPart(std::size_t parts, const Work& work)
{
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i; (i = next++) < parts;)
            work(i);
    };
    const auto cores = std::size_t(usableCores());
    std::vector<std::thread> team;
    for (std::size_t t = 1; t < std::min(parts, cores); ++t)
        team.emplace_back(drain);
    drain();
    for (std::thread& t : team)
        t.join();
}

} // namespace Platform
