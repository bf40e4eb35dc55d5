#pragma once
// The limits a user may set on the program (ulimit) that it cannot work
// under. Below them the windowing libraries do not fail cleanly: out of
// file descriptors the X connection waits for good on a reply.

namespace Platform {

// The fewest files the program must be able to hold open at once.
inline constexpr long kMinOpenFiles = 64;

// Raises the open-file limit to its hard limit (a soft limit is the user's
// default, not a wish); returns the number of files the process may then
// hold open.
long raiseOpenFileLimit();

} // namespace Platform
