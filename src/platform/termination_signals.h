#pragma once
// The system's own way to end a program here: SIGTERM (shutdown, `kill`),
// SIGHUP (the terminal or session gone) and SIGINT (Ctrl+C in a terminal).
// They reach the event loop as a call of `onRequest`, so they go through the
// program's quit rules like any other quit request.

#include <functional>

namespace Platform {

// Installs the handlers once; a later call replaces the function called.
void watchTerminationSignals(std::function<void()> onRequest);

} // namespace Platform
