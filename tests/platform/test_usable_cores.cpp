#include "platform/pixels/parts_in_parallel.h"
#include "platform/pixels/usable_cores.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <thread>

namespace {

// Runs `body` on a thread held to the first two cores this one may use, as
// `taskset -c` holds a program; false when there are not two to hold it to.
template <class Body>
bool onTwoCores(const Body& body)
{
    cpu_set_t mine, two;
    CPU_ZERO(&two);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0 || CPU_COUNT(&mine) < 3)
        return false;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    std::thread held([&] {
        pthread_setaffinity_np(pthread_self(), sizeof two, &two);
        body();
    });
    held.join();
    return true;
}

} // namespace

TEST(UsableCores, PoolsSizeThemselvesByTheCoresTheyMayRunOn)
{
    int cores = 0;
    std::set<std::thread::id> workers;
    const bool held = onTwoCores([&] {
        cores = Platform::usableCores();
        std::mutex m;
        Platform::forEachPart(64, [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // room for every thread to take a part
            const std::lock_guard lock(m);
            workers.insert(std::this_thread::get_id());
        });
    });
    if (!held)
        GTEST_SKIP() << "fewer than three cores";
    EXPECT_EQ(cores, 2);
    EXPECT_LE(workers.size(), 2u) << "one thread a core it may use, not one a core of the machine";
    EXPECT_GE(Platform::usableCores(), 3) << "this thread keeps its own cores";
}
