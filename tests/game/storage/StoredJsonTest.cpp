/*
 * Pins down the JSON text of the stored game records, both written and read back. Helper functions
 * build sample records; one test compares their text character by character, the others send it
 * back through the parser, feed in text that must be refused, and check defaults and float
 * formatting. No state is shared between tests, because each builds its records afresh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/storage/GameStatistics.h"
#include "game/storage/IntAndBoolKeyValue.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/QuickFirePlayerData.h"

using namespace game;

namespace {

// Only key 2 is opened by name. The entry with Key 1 and Value 3 in the expected text is a side
// effect of these calls, since an empty record lists no open levels.
MissionRecords SampleMissions() {
    MissionRecords m;
    m.Record("1-1", 3, 1200);
    m.Record("1-2", 2, 800);
    m.RecordOpenLevel(2, 1);
    return m;
}

// AverageTime is left unset so that the layout test also sees a default among filled members.
QuickFirePlayerData SampleQuickFire() {
    QuickFirePlayerData q;
    q.ShotCount = 12;
    q.PottedCount = 5;
    q.HitRate = 5.0f / 12.0f;
    q.combo = 9;
    q.PlayTime = 87.25f;
    q.Score = q.HighScore = 1350;
    q.MaxRank = 2;
    return q;
}

GameStatistics SampleStatistics() {
    GameStatistics s;
    s.shots = 40;
    s.pottedBalls = 17;
    s.maxCombo = 4;
    s.missionStars = 5;
    s.AIBattleWins = 1;
    s.AIBattleCount = 3;
    return s;
}

TEST(StoredJson, EachRecordIsWrittenExactlyInItsStoredLayout) {
    struct Case {
        const char* record;
        std::function<std::string()> write;
        const char* json;
    };
    // Member order and number form both count: an integer member prints as 0, a float member as
    // 0.0. Adjacent raw strings join into one text without a break.
    const Case cases[] = {
        {"MissionRecords", [] { return SampleMissions().ToJson(); },
         R"({"recordsList":[{"MRecordValue":{"HighScore":1200,"Star":3},"MRecordKey":"1-1"},)"
         R"({"MRecordValue":{"HighScore":800,"Star":2},"MRecordKey":"1-2"}],)"
         R"("openLevelList":[{"Key":1,"Value":3},{"Key":2,"Value":1}]})"},
        {"empty MissionRecords", [] { return MissionRecords().ToJson(); }, R"({"recordsList":[],"openLevelList":[]})"},
        {"QuickFirePlayer.PlayerData", [] { return JsonRecord::ToJson(SampleQuickFire()); },
         R"({"ShotCount":12,"PottedCount":5,"HitRate":0.41666666,"combo":9,"PlayTime":87.25,"AverageTime":0,)"
         R"("Score":1350,"HighScore":1350,"MaxRank":2})"},
        {"new QuickFirePlayer.PlayerData", [] { return JsonRecord::ToJson(QuickFirePlayerData{}); },
         R"({"ShotCount":0,"PottedCount":0,"HitRate":0.0,"combo":0,"PlayTime":0.0,"AverageTime":0,"Score":0,)"
         R"("HighScore":0,"MaxRank":1})"},
        {"GameStatistics", [] { return JsonRecord::ToJson(SampleStatistics()); },
         R"({"shots":40,"pottedBalls":17,"maxCombo":4,"quickFireHighScore":0,"quickFireHighRound":0,)"
         R"("missionStars":5,"cueballPottedCount":0,"cueballHitNoBallCount":0,"cueballHitRailCount":0,)"
         R"("cueballHitBallCount":0,"pottedJiangyouBallCount":0,"AIBattleWins":1,"AIBattleCount":3})"},
        {"IntAndBoolKeyValue", [] { return JsonRecord::ToJson(IntAndBoolKeyValue(3, true)); }, R"({"Key":3,"Value":true})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.write(), c.json) << c.record;
}

TEST(StoredJson, RecordsRoundTrip) {
    // FromJson gives an optional, so a refused text fails this comparison just as a wrong value
    // does.
    EXPECT_EQ(JsonRecord::FromJson<QuickFirePlayerData>(JsonRecord::ToJson(SampleQuickFire())), SampleQuickFire());
    EXPECT_EQ(JsonRecord::FromJson<GameStatistics>(JsonRecord::ToJson(SampleStatistics())), SampleStatistics());

    MissionRecords in = SampleMissions();
    MissionRecords out;
    out.JsonToObject(in.ToJson());
    EXPECT_EQ(out.GetStar("1-1"), 3);
    EXPECT_EQ(out.GetHighScore("1-2"), 800);
    EXPECT_EQ(out.GetOpenLevel(1), 3);
    EXPECT_EQ(out.GetOpenLevel(2), 1);
    EXPECT_EQ(out.ToJson(), in.ToJson()) << "map order survives the trip";
}

TEST(StoredJson, TextThatIsNotTheRecordGivesNothing) {
    // The number cases probe the int member: a fraction, 4294967296 (2 to the 32nd, too big for 32
    // bits) and null are refused rather than converted. The last text lacks its closing brace.
    for (const char* text : {"", "   ", "not json", "[]", "42", R"({"shots":"many"})", R"({"shots":1.5})",
                             R"({"shots":4294967296})", R"({"shots":null})", R"({"shots":1)"})
        EXPECT_FALSE(JsonRecord::FromJson<GameStatistics>(text)) << text;
    // One entry of the wrong kind refuses the whole text, even though the outer object is well
    // formed.
    EXPECT_FALSE(JsonRecord::FromJson<MissionRecords>(R"({"recordsList":[{"MRecordValue":3}]})"));
}

TEST(StoredJson, MissingMembersKeepTheirDefaults) {
    // MaxRank starts at 1, not 0, so this tells a kept default from a zeroed member. The unknown
    // array is skipped.
    auto q = JsonRecord::FromJson<QuickFirePlayerData>(R"({"Score":5,"Unknown":[1,2]})");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Score, 5);
    EXPECT_EQ(q->MaxRank, 1);
}

TEST(StoredJson, FloatsAreWrittenAsTheirShortestDecimal) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.3f, "0.3"}, Case{60.0f, "60.0"}, Case{-1.25f, "-1.25"}, Case{1e-7f, "1e-07"},
                          Case{16777216.0f, "16777216.0"}}) {
        QuickFirePlayerData q;
        q.HitRate = c.value;
        const std::string json = JsonRecord::ToJson(q);
        // The comma closes the number, so 0.3 cannot match the start of a longer decimal such as
        // 0.30000001.
        EXPECT_NE(json.find(std::string("\"HitRate\":") + c.text + ","), std::string::npos) << json;
        EXPECT_EQ(JsonRecord::FromJson<QuickFirePlayerData>(json)->HitRate, c.value);
    }
}

}  // namespace
