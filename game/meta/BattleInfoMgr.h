#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/config/BattleInfo.h"
#include "game/core/OrderedMap.h"

namespace game {

// The ladder of computer opponents ("Cfg/Battle") and which of them are open, stored under
// "battle.dat" as {"list": [{"key": id, "value": locked}, ...]} in table order. Locks only open.
class BattleInfoMgr {
public:
    static constexpr const char* FILE_PATH = "Cfg/Battle";
    static constexpr const char* BATTLE_FILE = "battle.dat";

    // Reads the table and the stored locks; only the first call does anything.
    static void Load();
    static bool isLoaded() { return s_isLoaded; }
    // Forgets everything (tests: the next Load reads table and store again).
    static void ResetForTests();
    // Rows given directly instead of the table (tests); the stored locks are read over them.
    static void LoadRows(std::vector<BattleInfo> rows);

    static const std::vector<BattleInfo>& battleInfos() { return s_battleInfos; }
    static const BattleInfo* GetInfo(int id);
    // Locked when the map says so; an id the map does not know counts as locked.
    static bool IsLock(int id);
    // Opens opponent id + 1 (when there is one) and saves in every case.
    static void UnlockNextLevel(int id);
    static void Save();

    // The opponent of the battle being played or about to be, set when the fee is paid.
    static inline std::optional<BattleInfo> currentBattle;
    // Hands the opponent's name, portrait, aim and shot choice to the computer player of the next
    // battle. Filled by the scenes (the computer player lives above this folder).
    static inline std::function<void(const BattleInfo&)> useOpponent;

    enum class StartResult { Started, Unknown, Locked, NotEnoughChips };
    // The ladder's way into a game: refuses a locked opponent and a fee the player cannot pay;
    // otherwise takes the fee, records the opponent as the current battle, hands it to the
    // computer player and marks the next battle as one against the computer. Loading the battle
    // scene is the caller's (the launch screen raises its curtain first).
    static StartResult StartBattle(int id);
    // The tip a refusal shows (localized text 395 for a locked opponent).
    static std::string RefusalText(StartResult r);

private:
    static inline std::vector<BattleInfo> s_battleInfos;
    static inline OrderedMap<int, bool> s_lockStatusMap;
    static inline bool s_isLoaded = false;
    static void ReadStoredLocks();
};

}  // namespace game
