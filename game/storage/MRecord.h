#pragma once

namespace game {

// One cleared mission level: the last recorded score and the best stars.
struct MRecord {
    static constexpr const char* NrbfTypeName = "MissionRecords+MRecord";
    int HighScore = 0;
    int Star = 0;

    MRecord() = default;
    MRecord(int highScore, int star) : HighScore(highScore), Star(star) {}
    bool operator==(const MRecord&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("HighScore", HighScore);
        v.Field("Star", Star);
    }
};

}  // namespace game
