#pragma once
// How many cores this program may run on: what its thread pools size
// themselves by.

namespace Platform {

// The cores the calling thread may be scheduled on (its affinity, as
// `nproc` counts them), at least 1. Under `taskset` or in a container held
// to a few cores this is fewer than the machine has, which is what
// std::thread::hardware_concurrency() says.
int usableCores();

} // namespace Platform
