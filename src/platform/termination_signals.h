#pragma once
// The system's own way to end a program here: SIGTERM (shutdown, `kill`),
// SIGHUP (the terminal or session gone) and SIGINT (Ctrl+C in a terminal).
// They reach the event loop as a call of `onRequest`, so they go through the
// program's quit rules like any other quit request. A signal that finds the
// one before it still not taken by the event loop a second later ends the
// process at once with 128 + its number: the main thread is stuck, and
// nothing else could answer it.

#include <functional>

namespace Platform {

// Installs the handlers once; a later call replaces the function called.
void watchTerminationSignals(std::function<void()> onRequest);

} // namespace Platform
