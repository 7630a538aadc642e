#pragma once
// Making one save durable on the calling thread: the INI store does it as an access closes,
// or the save writer on its own thread later.
#include "platform/storage.hpp"

namespace hop::engine {

// Keeps the sound main as the backup (best effort: a failed backup must not block saving),
// keeps a damaged main aside once, then replaces the main file. Returns 0, or the error of
// the main file's write (the old main is then still in place); the caller reports it.
int performSave(platform::Storage& storage, const platform::SaveJob& job);

}  // namespace hop::engine
