/*
 * Converts mission levels between LevelData and their JSON text, and loads them from resource
 * assets. Load reads the text, parses it and passes it to FromJson, which checks the record piece
 * by piece through small Read helpers; ToJson writes the same keys back through the matching Json
 * helpers. A helper that rejects its input returns false, and FromJson then gives up the whole
 * level with a reason, except for a few optional fields that keep their defaults. Ball types and
 * pockets are stored by name, using two tables that serve both directions.
 */
#include "game/config/LevelData.h"

#include "engine/core/LoggerHelper.h"
#include "engine/io/Resources.h"

namespace game {

namespace {

struct BallTypeEntry {
    BallType type;
    const char* name;
};
// Used both to write and to parse ball types, so changing a name here makes levels stored with the
// old name fail to load.
constexpr BallTypeEntry kBallTypes[] = {
    {BallType::WHITE, "WHITE"},       {BallType::SOLID, "SOLID"},
    {BallType::BLACK, "BLACK"},       {BallType::STRIPE, "STRIPE"},
    {BallType::REDCUSTOM, "REDCUSTOM"}, {BallType::BLUECUSTOM, "BLUECUSTOM"},
    {BallType::YELLOWCUSTOM, "YELLOWCUSTOM"}, {BallType::BOMB, "BOMB"},
    {BallType::ABSORB, "ABSORB"},     {BallType::SINGULARITY, "SINGULARITY"},
    {BallType::JIANGYOU, "JIANGYOU"}, {BallType::DEMON, "DEMON"},
    {BallType::NONE, "NONE"},
};

constexpr std::pair<int, const char*> kPockets[] = {
    {TopLeft, "TopLeft"},       {TopCenter, "TopCenter"},       {TopRight, "TopRight"},
    {BottomLeft, "BottomLeft"}, {BottomCenter, "BottomCenter"}, {BottomRight, "BottomRight"},
};

engine::Json VectorJson(const engine::Vector3& v) { return engine::Json::array({v.x, v.y, v.z}); }

// Writes out only after all three numbers have passed, so a failed read leaves the caller's value
// as it was. ReadRect works the same way with four.
bool ReadVector(const engine::Json& j, engine::Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!j[i].is_number()) return false;
    out = engine::Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

bool ReadRect(const engine::Json& j, LevelData::Rect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!j[i].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

bool IsZero(const LevelData::Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

// Names come out in kPockets order, and bits that belong to no listed pocket are dropped.
engine::Json MaskJson(int mask) {
    engine::Json list = engine::Json::array();
    for (const auto& [bit, name] : kPockets)
        if (mask & bit) list.push_back(name);
    return list;
}

// A list of pocket names, or the mask as a number.
bool ReadMask(const engine::Json& j, int& out) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        // 63 covers the six low bits, so 5 passes, while 64 and negative numbers fail. The value
        // is already written to out at that point, so callers must look at the result first.
        return (out & ~63) == 0;
    }
    if (!j.is_array()) return false;
    int mask = 0;
    for (const auto& item : j) {
        if (!item.is_string()) return false;
        bool found = false;
        for (const auto& [bit, name] : kPockets)
            if (item.get<std::string>() == name) {
                // Naming a pocket twice does no harm, since its bit is just set again; an empty
                // list gives 0.
                mask |= bit;
                found = true;
            }
        // One unknown name rejects the whole list, and out is then left untouched.
        if (!found) return false;
    }
    out = mask;
    return true;
}

engine::Json BallJson(const LevelData::BallData& b) {
    engine::Json j;
    j["ID"] = b.ID;
    j["Position"] = VectorJson(b.Position);
    j["Type"] = LevelData::BallTypeName(b.Type);
    // An all-zero rectangle is left out. ReadBall accepts a ball without one, and a fresh BallData
    // starts at zero, so the value survives a round trip.
    if (!IsZero(b.pRect)) j["pRect"] = engine::Json::array({b.pRect.x, b.pRect.y, b.pRect.width, b.pRect.height});
    return j;
}

bool ReadBall(const engine::Json& j, LevelData::BallData& out, std::string& failure) {
    if (!j.is_object() || !j.contains("ID") || !j["ID"].is_number_integer()) {
        failure = "a ball has no integer ID";
        return false;
    }
    // Read before the other fields so that the later messages can name the ball.
    out.ID = j["ID"].get<int>();
    if (!j.contains("Position") || !ReadVector(j["Position"], out.Position)) {
        failure = "ball " + std::to_string(out.ID) + " has no position of three numbers";
        return false;
    }
    std::optional<BallType> type;
    if (j.contains("Type") && j["Type"].is_string()) type = LevelData::ParseBallType(j["Type"].get<std::string>());
    // A missing Type, one that is not a string and an unknown name all end here. The name "NONE"
    // is in the table and is accepted.
    if (!type) {
        failure = "ball " + std::to_string(out.ID) + " has an unknown type";
        return false;
    }
    out.Type = *type;
    if (j.contains("pRect") && !ReadRect(j["pRect"], out.pRect)) {
        failure = "ball " + std::to_string(out.ID) + " has a bad pRect";
        return false;
    }
    return true;
}

}  // namespace

const char* LevelData::BallTypeName(BallType type) {
    for (const auto& e : kBallTypes)
        if (e.type == type) return e.name;
    return "NONE";
}

std::optional<BallType> LevelData::ParseBallType(const std::string& name) {
    for (const auto& e : kBallTypes)
        if (name == e.name) return e.type;
    return std::nullopt;
}

// Expects exactly one pocket's bit. A mask that combines two pockets matches no entry and gives
// "None".
const char* LevelData::PocketName(int pocketBit) {
    for (const auto& [bit, name] : kPockets)
        if (bit == pocketBit) return name;
    return "None";
}

engine::Json LevelData::ToJson() const {
    engine::Json j;
    j["FileName"] = FileName;
    j["m_SpecificPocket"] = m_SpecificPocket;
    j["m_BlockPocketList"] = MaskJson(m_BlockPocketList);
    j["m_StartPunishmentPocket"] = MaskJson(m_StartPunishmentPocket);
    j["m_StartRewardPocket"] = MaskJson(m_StartRewardPocket);
    // Writes the stored count, not shotCount(). With 10 stored, shotCount() is 9; writing that
    // would lose a shot on each save and load.
    j["m_ShotCount"] = m_ShotCount;
    j["m_DescriptionID"] = m_DescriptionID;
    j["m_CueballData"] = BallJson(m_CueballData);
    // Set before the loop so that a level without balls still writes an empty list.
    j["m_BallDatas"] = engine::Json::array();
    for (const BallData& b : m_BallDatas) j["m_BallDatas"].push_back(BallJson(b));
    j["m_OtherObjectsPosition"] = engine::Json::array();
    for (const OtherObjectDatas& o : m_OtherObjectsPosition) {
        engine::Json oj;
        oj["ID"] = o.ID;
        oj["Position"] = VectorJson(o.Position);
        oj["Rotation"] = VectorJson(o.Rotation);
        oj["pRect"] = engine::Json::array({o.pRect.x, o.pRect.y, o.pRect.width, o.pRect.height});
        j["m_OtherObjectsPosition"].push_back(oj);
    }
    return j;
}

// Pass in an empty failure text: the cue ball check below relies on it to tell a missing entry
// from a bad one.
std::optional<LevelData> LevelData::FromJson(const engine::Json& j, std::string& failure) {
    if (!j.is_object()) {
        failure = "the level is not a JSON object";
        return std::nullopt;
    }
    LevelData d;
    if (!engine::ReadJson(j, "FileName", d.FileName) || d.FileName.empty()) {
        failure = "the level has no FileName";
        return std::nullopt;
    }
    const std::string who = "level " + d.FileName + ": ";
    // The results of these three reads are not checked, so a level is not rejected over them.
    engine::ReadJson(j, "m_SpecificPocket", d.m_SpecificPocket);
    engine::ReadJson(j, "m_ShotCount", d.m_ShotCount);
    engine::ReadJson(j, "m_DescriptionID", d.m_DescriptionID);
    // Pointers into d let one loop handle the three masks. An absent mask keeps PocketNone, while
    // a malformed one rejects the level.
    const std::pair<const char*, int*> masks[] = {{"m_BlockPocketList", &d.m_BlockPocketList},
                                                   {"m_StartPunishmentPocket", &d.m_StartPunishmentPocket},
                                                   {"m_StartRewardPocket", &d.m_StartRewardPocket}};
    for (const auto& [key, field] : masks) {
        if (j.contains(key) && !ReadMask(j[key], *field)) {
            failure = who + key + " is not a list of pocket names";
            return std::nullopt;
        }
    }
    if (!j.contains("m_CueballData") || !ReadBall(j["m_CueballData"], d.m_CueballData, failure)) {
        // ReadBall fills failure when the entry exists but is bad; if it is still empty, the entry
        // itself was absent.
        failure = who + "cue ball: " + (failure.empty() ? "missing" : failure);
        return std::nullopt;
    }
    if (j.contains("m_BallDatas")) {
        if (!j["m_BallDatas"].is_array()) {
            failure = who + "m_BallDatas is not a list";
            return std::nullopt;
        }
        for (const auto& bj : j["m_BallDatas"]) {
            BallData b;
            if (!ReadBall(bj, b, failure)) {
                // Puts the level's name in front of the ball's reason, as in "level 3-12: ball 5
                // has an unknown type".
                failure = who + failure;
                return std::nullopt;
            }
            d.m_BallDatas.push_back(b);
        }
    }
    // Handled more loosely than the balls: a value that is not a list is skipped. Within a list,
    // though, an object without an ID or position rejects the level.
    if (j.contains("m_OtherObjectsPosition") && j["m_OtherObjectsPosition"].is_array()) {
        for (const auto& oj : j["m_OtherObjectsPosition"]) {
            OtherObjectDatas o;
            if (!oj.is_object() || !engine::ReadJson(oj, "ID", o.ID) || !oj.contains("Position") ||
                !ReadVector(oj["Position"], o.Position)) {
                failure = who + "an other object has no ID or position";
                return std::nullopt;
            }
            // A bad rotation or rectangle is ignored and keeps its zeros, because the readers
            // leave their output alone on failure.
            if (oj.contains("Rotation")) ReadVector(oj["Rotation"], o.Rotation);
            if (oj.contains("pRect")) ReadRect(oj["pRect"], o.pRect);
            d.m_OtherObjectsPosition.push_back(o);
        }
    }
    return d;
}

std::shared_ptr<LevelData> LevelData::Load(const std::string& path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    const std::optional<engine::Json> j = engine::ParseJson(*text);
    if (!j) {
        engine::LoggerHelper::Error("level asset " + path + " is not JSON", false);
        return nullptr;
    }
    std::string failure;
    std::optional<LevelData> level = FromJson(*j, failure);
    if (!level) {
        engine::LoggerHelper::Error("level asset " + path + ": " + failure, false);
        return nullptr;
    }
    // Moves the level into shared ownership, so its ball lists are not copied.
    return std::make_shared<LevelData>(std::move(*level));
}

}  // namespace game
