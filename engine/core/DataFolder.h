#pragma once
#include <string>

namespace engine {

// Where the player's data lives: POOL_DATA_DIR, else the platform's per-user data folder
// ($XDG_DATA_HOME/pool on Linux). Created when missing. Re-read on every call so tests can point
// it elsewhere. Here at the bottom so that the logger can keep its files there; the rest of the
// engine asks Paths::PersistentDataPath.
std::string PlayerDataFolder();

}  // namespace engine
