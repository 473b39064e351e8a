#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Json.h"
#include "game/core/GameTypes.h"

namespace game {

// One mission level: its balls, the cue ball's start, the shot budget and the marked pockets.
// Levels are named "chapter-level"; the name alone makes two levels equal.
class LevelData {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    struct BallData {
        int ID = 0;
        engine::Vector3 Position{0.0f};
        Rect pRect;  // kept in the asset; the game does not use it
        BallType Type = BallType::NONE;

        BallData() = default;
        BallData(int id, engine::Vector3 position, Rect rect, BallType type)
            : ID(id), Position(position), pRect(rect), Type(type) {}
    };

    // Further objects of the level; kept in the asset, not placed by the game.
    struct OtherObjectDatas {
        int ID = 0;
        engine::Vector3 Position{0.0f};
        engine::Vector3 Rotation{0.0f};  // Euler angles
        Rect pRect;

        OtherObjectDatas() = default;
        OtherObjectDatas(int id, engine::Vector3 position, engine::Vector3 rotation, Rect rect)
            : ID(id), Position(position), Rotation(rotation), pRect(rect) {}
    };

    std::string FileName;

    bool SpecificPocket() const { return m_SpecificPocket; }
    void SetSpecificPocket(bool v) { m_SpecificPocket = v; }
    int BlockPockets() const { return m_BlockPocketList; }  // PocketIndexes bits
    void SetBlockPockets(int mask) { m_BlockPocketList = mask; }
    int StartPunishmentPocket() const { return m_StartPunishmentPocket; }
    void SetStartPunishmentPocket(int mask) { m_StartPunishmentPocket = mask; }
    int StartRewardPocket() const { return m_StartRewardPocket; }
    void SetStartRewardPocket(int mask) { m_StartRewardPocket = mask; }

    // The shot budget: one less than the stored count when that is above 1.
    int shotCount() const { return m_ShotCount > 1 ? m_ShotCount - 1 : m_ShotCount; }
    // Stores the count as given.
    void SetShotCount(int stored) { m_ShotCount = stored; }
    int storedShotCount() const { return m_ShotCount; }

    int DescriptionID() const { return m_DescriptionID; }
    void SetDescriptionID(int id) { m_DescriptionID = id; }

    BallData& cueBallData() { return m_CueballData; }
    const BallData& cueBallData() const { return m_CueballData; }
    std::vector<BallData>& ballDatas() { return m_BallDatas; }
    const std::vector<BallData>& ballDatas() const { return m_BallDatas; }
    std::vector<OtherObjectDatas>& OtherObjectsPosition() { return m_OtherObjectsPosition; }
    const std::vector<OtherObjectDatas>& OtherObjectsPosition() const { return m_OtherObjectsPosition; }

    bool operator==(const LevelData& o) const { return FileName == o.FileName; }

    // The asset's text form. FromJson gives nothing, with the reason, for a record it cannot use.
    engine::Json ToJson() const;
    static std::optional<LevelData> FromJson(const engine::Json& j, std::string& failure);
    // The level asset at a resource path; nothing (and a log line) when missing or unreadable.
    static std::shared_ptr<LevelData> Load(const std::string& path);

    // "REDCUSTOM", "BOMB", ...: also the resource name of the ball's template.
    static const char* BallTypeName(BallType type);
    static std::optional<BallType> ParseBallType(const std::string& name);
    // "TopLeft", ... for one pocket bit.
    static const char* PocketName(int pocketBit);

private:
    bool m_SpecificPocket = false;
    int m_BlockPocketList = PocketNone;
    int m_StartPunishmentPocket = PocketNone;
    int m_StartRewardPocket = PocketNone;
    int m_ShotCount = 0;
    int m_DescriptionID = 0;
    BallData m_CueballData{0, engine::Vector3(0.0f), Rect{}, BallType::WHITE};
    std::vector<BallData> m_BallDatas;
    std::vector<OtherObjectDatas> m_OtherObjectsPosition;
};

}  // namespace game
