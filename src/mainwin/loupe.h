#pragma once
// The magnifier application as the palette drives it. The one this program
// started is known by its process id; one that ran already is found again by
// its file item (its executable and whole argument vector) at every step.

#include "shared/folder_item.h"

#include <functional>

namespace Loupe {

// Waits after a launch, in ticks.
inline constexpr int kPolls = 12;
inline constexpr int kPollPause = 20;
inline constexpr int kSettlePause = 30;
inline constexpr int kActivationPause = 10;
// The longest wait for a magnifier asked to quit to be gone.
inline constexpr int kQuitEndWait = 60;

// Opens the application: a running one is brought to the front (no second
// instance); otherwise its executable is started on its own, with the
// arguments of a .desktop file's Exec line, never through a shell. False when
// `app` stands for no executable or it could not be started.
[[nodiscard]] bool Open(const FolderItem& app);

// Pauses 20 ticks before each of at most 12 running tests and stops at the
// first that finds it running; then pauses 30 ticks. Returns the tests made.
int waitUntilRunning(const std::function<bool()>& running);

// Asks the application to quit: the process started here by Open, while it
// lives, and nothing else; or, when it ran before Open, the processes that
// stand for `app`. They may take a moment to end: a launch or a running test
// soon after waits for that (waitQuitEnd).
void Quit(const FolderItem& app);

// When `app` was asked to quit less than a second ago, waits until its
// processes have gone, but no longer than that second after the request.
void waitQuitEnd(const FolderItem& app);

// Nothing started and no quit request pending, as at the start of the run.
void resetQuitState();

} // namespace Loupe
