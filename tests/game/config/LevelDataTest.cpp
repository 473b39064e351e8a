/*
 * Checks the level list, its name arithmetic, and the reading and writing of single level assets.
 * Names of the form chapter-level are the key throughout: they give the sort order, the successor
 * of a level and the trace kept per chapter. The index tests start from the same eight levels,
 * added out of order, and some count log lines to prove that a refusal was reported. The asset
 * tests go through JSON, first in memory and then from files under a temporary resource folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/config/LevelDataIndex.h"
#include "tests/game/config/ConfigTestSupport.h"

using namespace game;
using configtest::CountLines;

namespace {

// The number passed is the stored count, which shotCount() does not return as it stands: 5 stored
// gives a budget of 4.
std::shared_ptr<LevelData> Level(const std::string& name, int storedShots = 5) {
    auto l = std::make_shared<LevelData>();
    l->FileName = name;
    l->SetShotCount(storedShots);
    return l;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<LevelData>>& levels) {
    std::vector<std::string> out;
    for (const auto& l : levels) out.push_back(l->FileName);
    return out;
}

class LevelIndexTest : public ::testing::Test, protected configtest::LoggedTest {
protected:
    LevelDataIndex index;
    void SetUp() override {
        // Sorted as text, 1-10 would come before 1-2 and 2-10 before 2-2, so this set tells
        // numeric order from text order.
        for (const char* n : {"2-1", "1-10", "1-2", "3-1", "1-9", "2-10", "1-1", "2-2"}) index.Add(Level(n));
    }
};

TEST_F(LevelIndexTest, SortsNumericallyByChapterThenLevel) {
    EXPECT_EQ(Names(index.levels()),
              (std::vector<std::string>{"1-1", "1-2", "1-9", "1-10", "2-1", "2-2", "2-10", "3-1"}));
    auto duplicate = Level("1-9", 9);
    index.Add(duplicate);
    EXPECT_EQ(index.Count(), 8);
    EXPECT_EQ(index.Item("1-9")->storedShotCount(), 5) << "the first asset of a name stays";
    index.Add(Level("1-x"));
    index.Add(Level("4"));
    EXPECT_EQ(index.Count(), 8) << "names that cannot be ordered are refused";
    EXPECT_EQ(CountLines("is not chapter-level; not listed"), 2);
}

TEST_F(LevelIndexTest, ItemsNextAndChapters) {
    // Positions count from 0 in sorted order, so 3 is the fourth level, and 8, equal to the count,
    // is already out of range.
    EXPECT_EQ(index.Item(3)->FileName, "1-10");
    EXPECT_EQ(index.Item(8), nullptr);
    EXPECT_EQ(index.Item(-1), nullptr);
    EXPECT_EQ(index.Item("2-10")->FileName, "2-10");
    EXPECT_EQ(index.Item("2-3"), nullptr);

    EXPECT_EQ(index.Next(*index.Item("1-9"))->FileName, "1-10");
    EXPECT_EQ(index.Next(*index.Item("1-10"))->FileName, "2-1") << "the last level of a chapter leads to the next";
    EXPECT_EQ(index.Next(*index.Item("3-1")), nullptr);
    EXPECT_EQ(index.Next(*Level("5-5"))->FileName, "1-1") << "an unlisted level leads to the first";

    EXPECT_EQ(Names(index.DumpLevelDatasWithChapter(2)), (std::vector<std::string>{"2-1", "2-2", "2-10"}));
    EXPECT_TRUE(index.DumpLevelDatasWithChapter(7).empty());
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Next(*Level("1-1")), nullptr);
}

// The index counts 20 levels to a chapter: 3-5 is (3 - 1) * 20 + 5 = 45. A name without both parts
// gives -1.
TEST_F(LevelIndexTest, NameArithmetic) {
    const struct {
        const char* name;
        int index;
    } cases[] = {{"3-5", 45}, {"1-1", 1}, {"1-20", 20}, {"2-1", 21}, {"35", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(LevelDataIndex::GetIndex(c.name), c.index) << c.name;
    EXPECT_EQ(LevelDataIndex::GetChapter("12-7"), 12);
    EXPECT_EQ(LevelDataIndex::GetLevel("12-7"), 7);
    EXPECT_EQ(LevelDataIndex::Comp("1-10", "1-9"), 1);
    EXPECT_EQ(LevelDataIndex::Comp("1-9", "2-1"), -1);
    EXPECT_EQ(LevelDataIndex::Comp("2-3", "2-3"), 0);
    // 0 also stands for names that cannot be compared, so only the log line tells this case from
    // equal names.
    EXPECT_EQ(LevelDataIndex::Comp("2-3-1", "2-3"), 0);
    EXPECT_EQ(CountLines("Occur error . left name : 2-3-1 , right name : 2-3"), 1);
}

TEST_F(LevelIndexTest, TracesPerChapter) {
    // A chapter without a trace answers 1. Tracing does not need the level to be listed: neither
    // 2-14 nor 1-3 is in the index. The latest call wins even when it is lower, so 5 replaces 14.
    EXPECT_EQ(index.GetLevelTraceInt(2), 1);
    index.TracingLevel("2-14");
    index.TracingLevel("1-3");
    EXPECT_EQ(index.GetLevelTraceInt(2), 14);
    EXPECT_EQ(index.GetLevelTraceInt(3), 1);
    index.TracingLevel("2-5");
    EXPECT_EQ(index.GetLevelTraceInt(2), 5) << "a chapter keeps one trace";
    EXPECT_EQ(index.GetLevelTraceInt(1), 3);
    index.ClearLevelTraceData();
    EXPECT_EQ(index.GetLevelTraceInt(2), 1);
}

TEST(LevelDataShots, BudgetIsOneLessThanTheStoredCount) {
    // One is taken off from 2 upwards; 1 stays 1, so a level with any stored shot keeps at least
    // one, and 0 stays 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 4}, {6, 5}};
    for (const auto& [stored, budget] : cases) EXPECT_EQ(Level("1-1", stored)->shotCount(), budget) << stored;
}

TEST(LevelDataAsset, JsonRoundTripAndRejections) {
    LevelData l;
    l.FileName = "2-7";
    l.SetSpecificPocket(true);
    l.SetBlockPockets(TopLeft | BottomRight);
    l.SetStartRewardPocket(TopCenter);
    l.SetShotCount(6);
    l.SetDescriptionID(1027);
    l.cueBallData().Position = {-3.2f, 0, 0.5f};
    l.ballDatas().emplace_back(16, engine::Vector3(1, 0, -1), LevelData::Rect{}, BallType::BOMB);
    l.ballDatas().emplace_back(17, engine::Vector3(2.5f, 0, 0.25f), LevelData::Rect{1, 2, 3, 4}, BallType::REDCUSTOM);
    l.OtherObjectsPosition().emplace_back(1, engine::Vector3(0.5f), engine::Vector3(0, 90, 0), LevelData::Rect{});

    const engine::Json j = l.ToJson();
    EXPECT_EQ(j["m_BallDatas"][0]["Type"], "BOMB");
    EXPECT_EQ(j["m_BlockPocketList"], engine::Json::array({"TopLeft", "BottomRight"}));
    std::string failure;
    const std::optional<LevelData> back = LevelData::FromJson(j, failure);
    ASSERT_TRUE(back) << failure;
    // Comparing the two JSON forms would miss a field lost in writing, so the mask, a rect and a
    // rotation are also read back directly.
    EXPECT_EQ(back->ToJson(), j);
    EXPECT_EQ(back->BlockPockets(), TopLeft | BottomRight);
    EXPECT_EQ(back->ballDatas()[1].pRect.height, 4);
    EXPECT_EQ(back->OtherObjectsPosition()[0].Rotation.y, 90);

    const struct {
        const char* what;
        const char* key;
        engine::Json value;
    } bad[] = {
        {"unknown ball type", "m_BallDatas", engine::Json::parse(R"([{"ID":16,"Position":[0,0,0],"Type":"PURPLE"}])")},
        {"short position", "m_BallDatas", engine::Json::parse(R"([{"ID":16,"Position":[0,0],"Type":"BOMB"}])")},
        {"unknown pocket", "m_StartPunishmentPocket", engine::Json::array({"Middle"})},
        {"no cue ball", "m_CueballData", engine::Json()},
        {"no name", "FileName", ""},
    };
    // Each case spoils one key of the good document, and the message is cleared first so that an
    // earlier one cannot pass for it.
    for (const auto& b : bad) {
        engine::Json broken = j;
        broken[b.key] = b.value;
        failure.clear();
        EXPECT_FALSE(LevelData::FromJson(broken, failure)) << b.what;
        EXPECT_FALSE(failure.empty()) << b.what;
    }
}

TEST(LevelDataAsset, IndexLoadsListedAssetsAndSkipsBrokenOnes) {
    testsupport::TempDataDir dir;
    engine::LoggerHelper::writer();
    const std::string res = dir.path() + "/assets/Resources/Levels";
    std::filesystem::create_directories(res);
    LevelData good;
    good.FileName = "1-2";
    // The stream is a temporary, so each file is flushed and closed by the end of its statement,
    // before the index is loaded.
    std::ofstream(res + "/1-2.asset") << engine::ToJsonText(good.ToJson());
    good.FileName = "1-1";
    std::ofstream(res + "/1-1.asset") << engine::ToJsonText(good.ToJson());
    std::ofstream(res + "/1-3.asset") << "{not json";
    std::ofstream(res + "/Index.asset") << R"({"m_Indexes":["1-2.asset","1-3.asset","1-4.asset","1-1.asset"]})";
    const char* prev = std::getenv("POOL_ASSETS_DIR");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string previous = prev ? prev : "";
    setenv("POOL_ASSETS_DIR", (dir.path() + "/assets").c_str(), 1);

    auto index = LevelDataIndex::Load("Levels/Index.asset");
    // Of the four assets listed, one holds broken text and one has no file; the two good ones come
    // out sorted, not in listed order. A failed EXPECT does not end the test, so the folder
    // setting below is still put back.
    EXPECT_EQ(Names(index->levels()), (std::vector<std::string>{"1-1", "1-2"}));
    EXPECT_EQ(CountLines("level asset Levels/1-3.asset is not JSON"), 1);
    EXPECT_EQ(CountLines("resource not found: Levels/1-4.asset"), 1);
    EXPECT_EQ(LevelDataIndex::Load("Levels/Missing.asset")->Count(), 0);

    setenv("POOL_ASSETS_DIR", previous.c_str(), 1);
}

}  // namespace
