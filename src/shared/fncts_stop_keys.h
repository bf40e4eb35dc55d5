#pragma once
#include <QString>

namespace Fncts {

// The stop keys of the main windows' key handlers. While a gallery is
// generated (`generating`), Esc raises the stop request once, with the sound
// Zoum; otherwise every key event sets it to whether Esc, the space bar or
// Tab is held, so a key typed with none of them clears it. Returns whether
// the window consumes the key: every key but Tab.
bool stopKeysDown(const QString& key, bool generating);

} // namespace Fncts
