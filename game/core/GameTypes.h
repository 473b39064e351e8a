#pragma once
// The game's shared enumerations. Their numbers are stored and appear in tables: never renumber.

namespace game {

enum class GameType { None = 0, QuickFire = 1, Mission = 2, Standard = 3, AI = 4, Free = 6 };

// The rule engine's state, one bit value at a time.
enum class GlobalState { NONE = 1, ROLLING = 2, DRAG_WHITEBALL = 4, IDLE = 8, GAMEOVER = 16 };

enum class BallType {
    WHITE = 0,
    SOLID = 7,
    BLACK = 8,
    STRIPE = 15,
    REDCUSTOM = 20,
    BLUECUSTOM = 30,
    YELLOWCUSTOM = 40,
    BOMB = 70,
    ABSORB = 71,
    SINGULARITY = 72,
    JIANGYOU = 73,
    DEMON = 74,
    NONE = 99,
};

// Pockets as bit flags forming masks.
enum PocketIndexes : int {
    PocketNone = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 4,
    BottomLeft = 8,
    BottomCenter = 16,
    BottomRight = 32,
};

enum class PocketType { None = 0, Punishment = 1, Reward = 2, BlockOff = 3 };

enum class ItemType { Power = 0, Strength = 1, Rotate = 2, GuideLines = 3, Chips = 4, Shots = 5, Cue = 6 };

enum class LevelType { Mission = 0, Battle = 1 };

enum class GLanguage { zhCN = 0, zhTW = 1, ruRU = 2, enUS = 3, enGB = 4 };

}  // namespace game
