#pragma once
#include <string>

namespace game {

// The record of one quick-fire game; the best one is stored under "QuickFirePlayer.PlayerData".
// QuickFirePlayer exposes it as its nested PlayerData.
struct QuickFirePlayerData {
    static constexpr const char* NrbfTypeName = "QuickFirePlayer+PlayerData";
    int ShotCount = 0;
    int PottedCount = 0;
    float HitRate = 0.0f;
    int combo = 0;
    float PlayTime = 0.0f;
    int AverageTime = 0;
    int Score = 0;
    int HighScore = 0;
    int MaxRank = 1;

    bool operator==(const QuickFirePlayerData&) const = default;
    // The stored JSON text.
    std::string ToJson() const;

    template <class V>
    void Describe(V& v) {
        v.Field("ShotCount", ShotCount);
        v.Field("PottedCount", PottedCount);
        v.Field("HitRate", HitRate);
        v.Field("combo", combo);
        v.Field("PlayTime", PlayTime);
        v.Field("AverageTime", AverageTime);
        v.Field("Score", Score);
        v.Field("HighScore", HighScore);
        v.Field("MaxRank", MaxRank);
    }
};

}  // namespace game
