#pragma once
// The limits a user may set on the program (ulimit) that it cannot work
// under. Below them the windowing libraries do not fail cleanly: out of
// file descriptors the X connection waits for good on a reply, and where
// no thread can be made the painter waits for one that never starts.

namespace Platform {

// The fewest files the program must be able to hold open at once.
inline constexpr long kMinOpenFiles = 64;

// Raises the open-file limit to its hard limit (a soft limit is the user's
// default, not a wish); returns the number of files the process may then
// hold open.
long raiseOpenFileLimit();

// The fewest processes and threads the user must be allowed (ulimit -u).
// The limit counts every task of the user, so passing this check does not
// promise a thread; it keeps out the limits under which none can be made.
inline constexpr long kMinTasks = 64;

// Raises the user's task limit to its hard limit, as above; returns the
// number of tasks the user may then run, kMinTasks where no limit applies
// (unlimited, unknown, or the superuser, whom the kernel does not hold to it).
long raiseTaskLimit();

} // namespace Platform
