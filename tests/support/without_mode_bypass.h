#pragma once
// Runs work as an ordinary user meets file modes, even under root: on a
// thread of its own whose effective capabilities lack the two that pass over
// file modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). Capabilities belong to
// each thread, so the rest of the test program keeps its own.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <thread>

// False, with nothing run, where the thread cannot drop them.
inline bool withoutModeBypass(const std::function<void()>& work)
{
    bool dropped = false;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0}; // 0: this thread
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        if (::syscall(SYS_capset, &header, data) != 0)
            return;
        dropped = true;
        work();
    }).join();
    return dropped;
}
