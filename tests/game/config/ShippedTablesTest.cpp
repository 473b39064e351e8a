/*
 * Checks the shipped data tables against each other and against what the code expects of them. The
 * fixture opens a log, builds a headless world and runs the config readers, which fill the static
 * dictionaries the tests then query; the economy tables are loaded inside their own test. A table
 * counts as well read when the log shows no problem line. Beyond that, the tests follow references
 * between tables, such as item ids, level names and text ids, and check ranges and order, so an
 * edit to the data alone can make them fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "engine/core/GameObject.h"
#include "game/config/AchieveConfiguration.h"
#include "game/config/ActivityPrize.h"
#include "game/config/BattleInfo.h"
#include "game/config/ChapterConfiguration.h"
#include "game/config/CommonConfigInfo.h"
#include "game/config/ConfigReaders.h"
#include "game/config/ItemInfo.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/LevelGift.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/ProbInfo.h"
#include "game/config/RankInfo.h"
#include "game/config/ShopInfo.h"
#include "game/config/TextIds.h"
#include "tests/game/config/ConfigTestSupport.h"

using namespace game;

namespace {

// Problems any table load may report; a shipped table must report none.
std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const std::string& l : configtest::LogLines())
        for (const char* mark : {"[WARNING]", "[ERROR]", "[EXCEPT]", "[SYS_ERROR]", "LoadXML error"})
            if (l.find(mark) != std::string::npos) out.push_back(l);
    return out;
}

// A set ignores order and repeats, so a translation may move or repeat a placeholder: "{1} of {0}"
// and "{0}: {1}, {0}" are equal here.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex re(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// The base opens the log before the world exists and before SetUp runs the readers, so their
// messages reach the file that Complaints reads.
class ShippedTables : public ::testing::Test, protected configtest::LoggedTest {
protected:
    testsupport::HeadlessWorld hw;
    void SetUp() override { EnsureConfigReaders(); }

    // Returns a pointer into the list passed in, so that list has to outlive it; null means that
    // no item has the id.
    static const ItemInfo* FindItem(const std::vector<ItemInfo>& items, int id) {
        for (const ItemInfo& i : items)
            if (i.id == id) return &i;
        return nullptr;
    }
};

TEST_F(ShippedTables, SpreadsheetTablesLoadCleanly) {
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    ASSERT_NE(OrvLocalizationConfiguration::Instance(), nullptr);
    EXPECT_EQ(ChapterConfiguration::chapterDictionary().size(), 3u);
    EXPECT_EQ(LayoutConfiguration::cardDictionary().size(), 60u);
    EXPECT_GE(AchieveConfiguration::achieveDictionary().size(), 8u);
    EnsureConfigReaders();
    // The readers live on a root object of the persistent scene, so a single root after the second
    // call and a frame shows that no other was made.
    hw.Step();
    EXPECT_EQ(hw.world().persistentScene()->GetRootGameObjects().size(), 1u) << "a second call reads nothing again";
}

TEST_F(ShippedTables, EveryTextTheCodeUsesIsThereInEveryLanguage) {
    const OrvLocalizationConfiguration* loc = OrvLocalizationConfiguration::Instance();
    ASSERT_NE(loc, nullptr);
    // The ids come from three places: the list kept for the code, the levels' descriptions and the
    // achievements' descriptions. An id added to one of these is checked with no change here.
    std::vector<int> ids(std::begin(kCodeTextIds), std::end(kCodeTextIds));
    for (const auto& level : LevelDataIndex::Shipped()->levels()) ids.push_back(level->DescriptionID());
    for (const auto& [id, a] : AchieveConfiguration::achieveDictionary()) ids.push_back(a.DescriptionID);
    for (int id : ids) {
        // zhCN is the reference. A lone 0 counts as missing there, and a gap ends the test at once
        // because the string is needed for the comparisons below.
        const std::string* zh = loc->Find(id, GLanguage::zhCN);
        ASSERT_TRUE(zh && !zh->empty() && *zh != "0") << "text " << id << " is missing in zhCN";
        for (GLanguage lang : {GLanguage::zhTW, GLanguage::ruRU, GLanguage::enUS, GLanguage::enGB}) {
            const std::string* t = loc->Find(id, lang);
            ASSERT_TRUE(t && !t->empty()) << "text " << id << " in " << OrvLocalizationConfiguration::LanguageName(lang);
            // A translation that drops {0} would lose the value meant to be filled in, so the
            // placeholders must agree with the reference.
            EXPECT_EQ(Placeholders(*t), Placeholders(*zh))
                << "text " << id << " in " << OrvLocalizationConfiguration::LanguageName(lang);
        }
    }
    for (int id : {401, 402, 405, 406, 408, 409})
        EXPECT_EQ(Placeholders(OrvLocalizationConfiguration::GetValue(id)), std::set<std::string>{"{0}"}) << id;
    EXPECT_EQ(Placeholders(OrvLocalizationConfiguration::GetValue(TextId::ChapterStars)),
              (std::set<std::string>{"{0}", "{1}"}));
}

TEST_F(ShippedTables, LevelsMatchTheLayoutTableAndFitTheTable) {
    const auto index = LevelDataIndex::Shipped();
    ASSERT_EQ(index->Count(), 60);
    const LayoutConfiguration* layout = LayoutConfiguration::instance();
    ASSERT_NE(layout, nullptr);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        ASSERT_EQ(index->DumpLevelDatasWithChapter(chapter).size(), 20u) << chapter;
        EXPECT_TRUE(ChapterConfiguration::chapterDictionary().count(chapter));
        EXPECT_FALSE(ChapterConfiguration::chapterDictionary().at(chapter).name.empty());
    }
    // This direction finds layout rows without a level; the loop over the levels further down
    // finds levels without a row.
    for (const auto& [key, info] : LayoutConfiguration::cardDictionary()) {
        const std::string name = std::to_string(key.Chapter) + "-" + std::to_string(key.Level);
        EXPECT_NE(index->Item(name), nullptr) << "layout row " << name << " has no level";
    }
    int starsBefore = 0;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // A chapter can bring 60 stars, 20 levels of 3, so the stars needed to open it may be at
        // most 0, 60 and 120 for chapters 1, 2 and 3.
        const int open = layout->Item(std::to_string(chapter) + "-1")->OpenStar;
        EXPECT_LE(open, starsBefore) << "chapter " << chapter << " can never open";
        starsBefore += 60;
    }

    // Positions are ball centres, so the radius comes off the half size: x may reach 5.18 and z
    // 2.53 to either side.
    constexpr float kHalfX = 5.3f, kHalfZ = 2.65f, kRadius = 0.12f;
    for (const auto& level : index->levels()) {
        SCOPED_TRACE(level->FileName);
        const LayoutInfo* row = layout->Item(level->FileName);
        ASSERT_NE(row, nullptr);
        EXPECT_LT(row->Star1, row->Star2);
        EXPECT_LT(row->Star2, row->Star3);
        EXPECT_GT(row->PhysicalStrengh, 0);
        EXPECT_LE(row->PhysicalStrengh, 20);

        // A copy, so that the cue ball can join the checks for ids, position and overlap without
        // changing the level.
        std::vector<LevelData::BallData> balls = level->ballDatas();
        balls.push_back(level->cueBallData());
        EXPECT_EQ(level->cueBallData().Type, BallType::WHITE);
        std::set<int> ids;
        int targets = 0, scoringPoints = 0;
        for (const auto& b : balls) {
            EXPECT_TRUE(ids.insert(b.ID).second) << "ball id " << b.ID << " twice";
            EXPECT_EQ(b.Position.y, 0.0f);
            EXPECT_LE(std::fabs(b.Position.x), kHalfX - kRadius) << b.ID;
            EXPECT_LE(std::fabs(b.Position.z), kHalfZ - kRadius) << b.ID;
            if (b.Type != BallType::WHITE) {
                EXPECT_GE(b.ID, 16) << "custom ids stay clear of the standard 0..15";
            }
            // WHITE, JIANGYOU and DEMON are not counted as targets. A level with 4 targets needs a
            // budget of at least 5, which is a stored count of 6.
            if (b.Type != BallType::WHITE && b.Type != BallType::JIANGYOU && b.Type != BallType::DEMON) ++targets;
            // Points add up by type: two REDCUSTOM and one BOMB make 500, and Star1 may then be
            // 500 at most. Types not named here add nothing.
            switch (b.Type) {
                case BallType::REDCUSTOM: scoringPoints += 100; break;
                case BallType::YELLOWCUSTOM: scoringPoints += 150; break;
                case BallType::BLUECUSTOM: scoringPoints += 200; break;
                case BallType::BOMB:
                case BallType::SINGULARITY: scoringPoints += 300; break;
                default: break;
            }
        }
        // j starts after i, so each pair is compared once; the centres must be at least 0.24
        // apart.
        for (size_t i = 0; i < balls.size(); ++i)
            for (size_t j = i + 1; j < balls.size(); ++j)
                EXPECT_GE(glm::distance(balls[i].Position, balls[j].Position), 2 * kRadius)
                    << balls[i].ID << " overlaps " << balls[j].ID;
        EXPECT_GT(targets, 0);
        EXPECT_GT(level->shotCount(), targets) << "the budget leaves at least one miss";
        EXPECT_LE(row->Star1, scoringPoints) << "one star is within reach of a plain clear";
        // The pocket values are bit masks; a shared bit would mean a blocked pocket that also
        // starts as a reward or punishment pocket.
        EXPECT_EQ(level->BlockPockets() & (level->StartRewardPocket() | level->StartPunishmentPocket()), 0);
    }
}

TEST_F(ShippedTables, AchievementsReferToShippedLevels) {
    const auto index = LevelDataIndex::Shipped();
    // The key is level plus type, so two achievements may share a level if their types differ.
    std::set<std::pair<std::string, unsigned>> credited;
    for (const auto& [id, a] : AchieveConfiguration::achieveDictionary()) {
        EXPECT_NE(index->Item(a.level), nullptr) << "achievement " << id;
        EXPECT_GT(a.goal, 0);
        EXPECT_FALSE(a.name.empty());
        // Only the first matching achievement of a level is credited; a second one could never be.
        EXPECT_TRUE(credited.insert({a.level, static_cast<unsigned>(a.type)}).second) << "achievement " << id;
    }
}

TEST_F(ShippedTables, EconomyTablesParseAndFitTogether) {
    const auto items = Utils::LoadXML<ItemInfo>("Cfg/Item");
    const auto shop = Utils::LoadXML<ShopInfo>("Cfg/Shop");
    const auto battle = Utils::LoadXML<BattleInfo>("Cfg/Battle");
    const auto lucky = Utils::LoadXML<ProbInfo>("Cfg/Lucky");
    const auto rank = Utils::LoadXML<RankInfo>("Cfg/Rank");
    const auto common = Utils::LoadXML<CommonConfigInfo>("Cfg/Common");
    const auto activity = Utils::LoadXML<ActivityPrize>("Cfg/ActivityPrize");
    const auto levelGifts = Utils::LoadXML<LevelGift>("Cfg/LevelGift");
    const auto giftItems = Utils::LoadXML<ProbInfo>("Cfg/GiftItem");
    // One check after the loads covers the tables read above as well as those read in SetUp, since
    // they write to the same log.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});

    // The starter pack grants 2, 3 and 4 as kept kinds; the shop needs cues 7, 8 and 9.
    for (int id : {2, 3, 4}) {
        const ItemInfo* i = FindItem(items, id);
        ASSERT_NE(i, nullptr) << id;
        EXPECT_TRUE(i->type >= 1 && i->type <= 3) << id;
    }
    for (int id : {7, 8, 9}) {
        ASSERT_NE(FindItem(items, id), nullptr) << id;
        EXPECT_EQ(FindItem(items, id)->type, static_cast<int>(ItemType::Cue)) << id;
    }
    for (const ItemInfo& i : items) {
        EXPECT_FALSE(i.name.empty());
        EXPECT_FALSE(i.icon.empty());
        EXPECT_TRUE(i.type >= 0 && i.type <= 6) << i.id;
    }
    ASSERT_FALSE(shop.empty());
    for (const ShopInfo& s : shop) {
        EXPECT_NE(FindItem(items, s.itemId), nullptr) << "shop row " << s.id;
        EXPECT_GT(s.price, 0);
        // Only Power rows need a count above 0; for other types the count is not checked.
        if (FindItem(items, s.itemId)->type == static_cast<int>(ItemType::Power)) {
            EXPECT_GT(s.count, 0);
        }
    }

    ASSERT_GE(battle.size(), 8u);
    EXPECT_FALSE(battle.front().defaultLock) << "the first opponent is open";
    for (size_t i = 0; i < battle.size(); ++i) {
        EXPECT_EQ(battle[i].id, static_cast<int>(i)) << "the ladder goes id by id";
        EXPECT_FALSE(battle[i].name.empty());
        EXPECT_GT(battle[i].chips, battle[i].fee) << "a win pays more than the fee";
        // The first opponent has no predecessor; from the second on, fee and chips must rise and
        // degree must fall strictly.
        if (i == 0) continue;
        EXPECT_GT(battle[i].fee, battle[i - 1].fee);
        EXPECT_GT(battle[i].chips, battle[i - 1].chips);
        EXPECT_LT(battle[i].degree, battle[i - 1].degree);
    }

    ASSERT_EQ(lucky.size(), 10u);
    int total = 0;
    for (size_t i = 0; i < lucky.size(); ++i) {
        EXPECT_EQ(lucky[i].id, static_cast<int>(i) + 1) << "segments 1..10 in order";
        EXPECT_NE(FindItem(items, lucky[i].itemId), nullptr);
        EXPECT_GT(lucky[i].count, 0);
        total += lucky[i].prob;
    }
    EXPECT_GT(total, 0);

    ASSERT_EQ(common.size(), 1u);
    const CommonConfigInfo& c = common[0];
    EXPECT_GT(c.dayFreeDrawCount, 0);
    EXPECT_GT(c.addDrawCountSpan, 0);
    EXPECT_GT(c.rankRefreshInterval, 0);
    // Stages are written as number pairs, as in 1_100:101_500. That makes two stages, so the rank
    // table needs at least three groups of 20, or 60 rows.
    int stages = 0;
    for (const std::string& pair : Utils::Split(c.rankStage, ":")) {
        const auto parts = Utils::Split(pair, "_");
        int a = 0, b = 0;
        ASSERT_TRUE(parts.size() == 2 && Utils::TryParseInt(parts[0], a) && Utils::TryParseInt(parts[1], b)) << pair;
        ++stages;
    }
    EXPECT_EQ(rank.size() % 20, 0u);
    EXPECT_GE(rank.size() / 20, static_cast<size_t>(stages) + 1) << "every stage has a group of its own";
    // Same form as rankStage, but the first number is an item id that must exist; the second only
    // has to parse.
    for (const std::string& pair : Utils::Split(c.rateItems, ":")) {
        const auto parts = Utils::Split(pair, "_");
        int id = 0, n = 0;
        ASSERT_TRUE(parts.size() == 2 && Utils::TryParseInt(parts[0], id) && Utils::TryParseInt(parts[1], n)) << pair;
        EXPECT_NE(FindItem(items, id), nullptr);
    }

    ASSERT_FALSE(activity.empty());
    // Ids run from 1, and both star and percent must rise from row to row, so a percent of 1 can
    // stand only in the last row.
    for (size_t i = 0; i < activity.size(); ++i) {
        EXPECT_EQ(activity[i].id, static_cast<int>(i) + 1);
        EXPECT_GT(activity[i].percent, 0.0f);
        EXPECT_LE(activity[i].percent, 1.0f);
        if (i) {
            EXPECT_GT(activity[i].star, activity[i - 1].star);
            EXPECT_GT(activity[i].percent, activity[i - 1].percent);
        }
        // Pieces are parted by commas here, not colons: 2_5,3_1 gives items 2 and 3 with the
        // numbers 5 and 1, which must be above 0.
        for (const std::string& piece : Utils::Split(activity[i].items, ",")) {
            const auto parts = Utils::Split(piece, "_");
            int id = 0, n = 0;
            ASSERT_TRUE(parts.size() == 2 && Utils::TryParseInt(parts[0], id) && Utils::TryParseInt(parts[1], n)) << piece;
            EXPECT_NE(FindItem(items, id), nullptr);
            EXPECT_GT(n, 0);
        }
    }
    EXPECT_GE(activity.size(), 5u) << "the shop lists cue 8 once prize 5 is taken";

    // An empty level gift table passes, while the gift item table must have rows.
    for (const LevelGift& g : levelGifts) EXPECT_NE(FindItem(items, g.itemId), nullptr) << g.id;
    ASSERT_FALSE(giftItems.empty());
    for (const ProbInfo& g : giftItems) EXPECT_NE(FindItem(items, g.itemId), nullptr) << g.id;
}

}  // namespace
