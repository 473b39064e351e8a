/*
 * Builds small spreadsheet documents in memory and checks what the table reader and the
 * configuration components make of them. The first tests call ParseData directly and look at the
 * raw text of the rows. The later ones add a component to an object in a headless world, which
 * reads its table while it is being added, and then query it through static accessors. Warnings
 * are checked by counting log lines. The last tests cover an absent table and the binary cache of
 * a parsed one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/config/AchieveConfiguration.h"
#include "game/config/ChapterConfiguration.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "engine/io/Paths.h"
#include "tests/game/config/ConfigTestSupport.h"

using namespace game;
using configtest::Cell;
using configtest::CountLines;
using configtest::Rows;
using configtest::SheetXml;

namespace {

// The base reader on its own: ParseData and ProcessData need no scene.
struct RowReader : OrvConfigurationReader {};

class SpreadsheetRows : public ::testing::Test, protected configtest::LoggedTest {
protected:
    // Uses a new reader for each call, so nothing carries over between documents. An exception
    // from ParseData passes straight to the test.
    OrvConfigurationReader::RowTable Parse(const std::string& doc) {
        OrvConfigurationReader::RowTable table;
        RowReader().ParseData(doc, table);
        return table;
    }
};

// Goes in as the second row of a sheet, which the reader skips by position, so its text never
// shows up in a result.
const std::vector<Cell> kIgnored{"编号", "名称", "甲", "乙", "丙"};

// One data row and what it should read as. The expected list may leave columns out, and
// overstepWarnings is the number of new warnings this row causes, not a total.
struct RowCase {
    const char* what;
    std::vector<Cell> row;
    std::vector<std::pair<const char*, const char*>> expected;  // column -> text
    int overstepWarnings;
};

TEST_F(SpreadsheetRows, CellRulesFillGapsAndTrailingColumnsWithZero) {
    // The spaces around ID are deliberate: the lookups below use "ID", so header names must be
    // trimmed. Data cells are not, as the " " case shows.
    const std::vector<Cell> header{" ID ", "Name", "A", "B", "C"};
    // An explicit index counts columns from 1: in {"7", Cell(3, "x")} the x lands in A, the third
    // column, and the skipped Name reads "0". Indexes 9 and 0 both fall outside the five columns
    // and warn once. Surplus cells without an index are dropped silently: with seven cells, e and
    // f vanish and no warning is logged.
    const RowCase cases[] = {
        {"plain row", {"7", "red", "1", "2", "3"}, {{"ID", "7"}, {"Name", "red"}, {"A", "1"}, {"B", "2"}, {"C", "3"}}, 0},
        {"index 3 after one cell skips column 2",
         {"7", Cell(3, "x")},
         {{"ID", "7"}, {"Name", "0"}, {"A", "x"}, {"B", "0"}, {"C", "0"}},
         0},
        {"fewer cells than columns", {"7", "red"}, {{"ID", "7"}, {"Name", "red"}, {"A", "0"}, {"B", "0"}, {"C", "0"}}, 0},
        {"empty data and a cell without data read 0",
         {"7", "", Cell::NoData(), " "},
         {{"ID", "7"}, {"Name", "0"}, {"A", "0"}, {"B", " "}, {"C", "0"}},
         0},
        {"index 9 of 5 columns oversteps", {"7", "red", Cell(9, "lost")},
         {{"ID", "7"}, {"Name", "red"}, {"A", "0"}, {"B", "0"}, {"C", "0"}}, 1},
        {"index 0 is out of the table too", {"7", Cell(0, "lost")},
         {{"ID", "7"}, {"Name", "0"}, {"A", "0"}, {"B", "0"}, {"C", "0"}}, 1},
        {"cells past the last column are ignored", {"7", "a", "b", "c", "d", "e", "f"},
         {{"ID", "7"}, {"Name", "a"}, {"C", "d"}}, 0},
    };
    for (const RowCase& c : cases) {
        // The same expectations must hold for both spellings of the XML, so the reader may not
        // depend on the namespace prefix.
        for (bool prefixed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (prefixed ? " (ss: on every element)" : " (default namespace)"));
            // The log keeps growing across the cases of this loop, so only the difference from
            // this count belongs to the current row.
            const int before = CountLines(OrvConfigurationReader::CELL_OVERSTEP_WARNING);
            const auto table = Parse(SheetXml({header, kIgnored, c.row}, prefixed));
            ASSERT_EQ(table.size(), 1u);
            const auto& row = table.at(0).second;
            // Every column must be present even when the row is short. This also covers columns
            // that a case does not list, such as A and B in the last one.
            EXPECT_EQ(row.size(), 5u);
            for (const auto& [col, text] : c.expected) EXPECT_EQ(row.at(col), text) << col;
            EXPECT_EQ(CountLines(OrvConfigurationReader::CELL_OVERSTEP_WARNING) - before, c.overstepWarnings);
        }
    }
}

TEST_F(SpreadsheetRows, HeaderRowOneAndIdZeroRows) {
    // Level appears twice in the header, and the reader joins such columns with "&&". Row 2 gives
    // "1-3&&1-4"; row 5 has only one Level cell, so the second is filled with "0" and the result
    // is "2-1&&0".
    const std::string doc = SheetXml({{"ID", "Level", "Level"},
                                      {"1", "ignored", "row"},
                                      {"2", "1-3", "1-4"},
                                      {"0", "skipped"},
                                      {Cell(2, "no id"), "x"},
                                      {"5", "2-1"}});
    const auto table = Parse(doc);
    // Five rows follow the header. The first is skipped although its ID is 1, and two more are
    // dropped because their ID reads 0, which leaves 2 and 5.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(0).first, "2") << "rows keep document order and row 1 is never data";
    EXPECT_EQ(table.Find("2")->at("Level"), "1-3&&1-4");
    EXPECT_EQ(table.Find("5")->at("Level"), "2-1&&0");
    EXPECT_EQ(CountLines(OrvConfigurationReader::ID_ZERO_WARNING), 2) << "an empty ID reads 0 as well";

    EXPECT_TRUE(Parse(SheetXml({{"ID"}, {"1"}})).empty()) << "fewer than 3 rows hold no data";
}

// These documents make ParseData throw instead of returning a partial table. Note the contrast
// with a well-formed sheet of two rows, which is merely empty, while an empty text is an error.
TEST_F(SpreadsheetRows, DocumentsThatStopTheTable) {
    const struct {
        const char* what;
        std::string doc;
    } cases[] = {
        {"malformed XML", "<Workbook><Worksheet><Table><Row>"},
        {"empty text", ""},
        {"header cell without data", SheetXml({{"ID", Cell::NoData()}, kIgnored, {"1", "x"}})},
        {"no ID column", SheetXml({{"Name"}, kIgnored, {"x"}})},
        {"duplicate id", SheetXml({{"ID", "Name"}, kIgnored, {"3", "a"}, {"3", "b"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrvConfigurationReader::RowTable table;
        EXPECT_THROW(RowReader().ParseData(c.doc, table), ConfigTableError);
    }
}

// Missing cells are filled with "0", so the string converter turns exactly that text into an empty
// string and leaves "07" alone. The number converters are strict: "2.5" is refused as an int
// rather than rounded. As a boolean, "2" counts as true.
TEST(SpreadsheetValues, Converters) {
    EXPECT_EQ(OrvConfigurationReader::ParseTableValueToString("0"), "");
    EXPECT_EQ(OrvConfigurationReader::ParseTableValueToString("07"), "07");
    EXPECT_EQ(OrvConfigurationReader::ParseTableValueToInt("-12"), -12);
    EXPECT_FLOAT_EQ(OrvConfigurationReader::ParseTableValueToFloat("0.25"), 0.25f);
    EXPECT_TRUE(OrvConfigurationReader::ParseTableValueToBoolean("2"));
    EXPECT_FALSE(OrvConfigurationReader::ParseTableValueToBoolean("0"));
    EXPECT_THROW(OrvConfigurationReader::ParseTableValueToInt("2.5"), ConfigTableError);
    EXPECT_THROW(OrvConfigurationReader::ParseTableValueToFloat("abc"), ConfigTableError);
}

// Readers live on scene objects; each test gets its own world, so each starts without instances.
class Readers : public ::testing::Test, protected configtest::LoggedTest {
protected:
    // Must stay above go. Members are initialised in declaration order, and Create takes no world
    // argument, so the world has to exist by then.
    testsupport::HeadlessWorld hw;
    engine::GameObject* go = engine::GameObject::Create("Config");
};

// The header has four columns with zhCN at 2 and 4. Row 2 stops after its first text, row 3 jumps
// to column 4, and row 4 names a column beyond the end.
const char* kLocalization = R"(ID|zhCN|enUS|zhCN
x|x|x|x
1|你好|Hello|再见
2|只有中文
0|零号|Zero
3|@4:末尾
4|@9:越界)";

// "a|b|@3:c" rows -> fixture rows.
Rows RowsOf(const std::string& spec) {
    Rows rows;
    size_t start = 0;
    // The comparison includes the end so that a trailing empty piece still counts: "a|" gives the
    // cells "a" and "". For the same reason a spec must not end with a line break, or it gains a
    // row holding one empty cell.
    while (start <= spec.size()) {
        size_t end = spec.find('\n', start);
        if (end == std::string::npos) end = spec.size();
        std::vector<Cell> row;
        const std::string line = spec.substr(start, end - start);
        size_t s = 0;
        while (s <= line.size()) {
            size_t e = line.find('|', s);
            if (e == std::string::npos) e = line.size();
            std::string cell = line.substr(s, e - s);
            // The number between @ and the colon becomes the cell's column index, so "@4:末尾" turns
            // into Cell(4, "末尾"). It has to be a number, because std::stoi throws otherwise.
            if (cell.size() > 1 && cell[0] == '@') {
                const size_t colon = cell.find(':');
                row.emplace_back(std::stoi(cell.substr(1, colon - 1)), cell.substr(colon + 1));
            } else {
                row.emplace_back(cell);
            }
            s = e + 1;
        }
        rows.push_back(row);
        start = end + 1;
    }
    return rows;
}

TEST_F(Readers, LocalizationLooksUpTextsInTheGamesLanguage) {
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(1), "") << "no live instance yet";
    // No Step follows, so the component must have read its table and published itself by the time
    // AddComponent returns.
    auto* loc = go->AddComponent<OrvLocalizationConfiguration>(SheetXml(RowsOf(kLocalization)));
    ASSERT_EQ(OrvLocalizationConfiguration::Instance(), loc);
    // Row 3 shows both rules at once: the jump to column 4 fills columns 2 and 3 with "0", so enUS
    // reads "0", while the second zhCN cell overwrites the filled first one with 末尾.
    const struct {
        int id;
        GLanguage lang;
        const char* text;
    } cases[] = {
        {1, GLanguage::zhCN, "再见"},  // a repeated column keeps its last cell, no "&&"
        {1, GLanguage::enUS, "Hello"},
        {2, GLanguage::enUS, ""},      // cells that ran out stay absent
        {0, GLanguage::zhCN, "零号"},  // id 0 is a text like any other here
        {3, GLanguage::enUS, "0"},     // the gap before an index is filled
        {3, GLanguage::zhCN, "末尾"},
        {4, GLanguage::zhCN, "0"},     // an index past the end fills the rest, without a warning
        {99, GLanguage::zhCN, ""},
        {1, GLanguage::ruRU, ""},      // a language column the table lacks
    };
    for (const auto& c : cases) {
        // The language changes without a reload, so GetValue has to choose the column at each
        // call.
        ConstantData::GameLanguage = c.lang;
        EXPECT_EQ(OrvLocalizationConfiguration::GetValue(c.id), c.text) << c.id << " " << static_cast<int>(c.lang);
    }
    // GameLanguage is static and outlives the fixture. Other tests here read zhCN texts without
    // setting it first.
    ConstantData::GameLanguage = GLanguage::zhCN;
    // Rows 4 and 0 would raise these two warnings under the base reader's rules. The localization
    // table handles both cases quietly.
    EXPECT_EQ(CountLines("overstep"), 0);
    EXPECT_EQ(CountLines("id is 0"), 0);
}

// ParseData hands its error to the caller, but here the component catches it while loading:
// AddComponent returns normally and row 1 stays usable.
TEST_F(Readers, LocalizationKeepsRowsReadBeforeAFailure) {
    go->AddComponent<OrvLocalizationConfiguration>(SheetXml(RowsOf("ID|zhCN\nx|x\n1|一\nabc|坏\n2|二")));
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(1), "一");
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(2), "") << "reading stopped at the bad id";
    EXPECT_EQ(CountLines("[SYS_ERROR]"), 1) << "the failure goes to the platform's error log";
}

TEST_F(Readers, FormatValueFillsPlaceholders) {
    go->AddComponent<OrvLocalizationConfiguration>(SheetXml(RowsOf("ID|zhCN\nx|x\n205|还差 {0} 颗星，共 {1} 颗")));
    EXPECT_EQ(OrvLocalizationConfiguration::GetFormatValue(205, {"3", "60"}), "还差 3 颗星，共 60 颗");
}

TEST_F(Readers, LayoutKeysItemsAndStars) {
    // In row 1 the index 9 jumps to PhysicalStrength, which leaves OpenStar and Cost at 0. Items
    // are looked up by chapter and level, here "3-12", and not by ID.
    go->AddComponent<LayoutConfiguration>(SheetXml(RowsOf(
        "ID|Chapter|Level|Star1|Star2|Star3|OpenStar|Cost|PhysicalStrength\n"
        "x|x|x|x|x|x|x|x|x\n"
        "1|3|12|100|200|300|@9:4\n"
        "2|3|1|50|60|70|40|0|3")));
    const LayoutConfiguration* layout = LayoutConfiguration::instance();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(LayoutConfiguration::cardDictionary().size(), 2u);
    const LayoutInfo* l = layout->Item("3-12");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->PhysicalStrengh, 4);
    EXPECT_EQ(l->OpenStar, 0);
    // A key needs exactly two integers joined by one dash; everything else finds nothing.
    for (const char* bad : {"3-12-1", "312", "a-b", "-12", ""}) EXPECT_EQ(layout->Item(bad), nullptr) << bad;
    EXPECT_EQ(layout->Item("3-1")->OpenStar, 40);

    // A threshold counts as reached when the score equals it: with 100, 200 and 300, a score of
    // 199 earns one star and 200 earns two.
    const std::pair<int, int> stars[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& [score, n] : stars) EXPECT_EQ(l->GetStarWithScore(score), n) << score;

    // The hash does not depend on the order of chapter and level, so these two keys collide.
    // Equality has to tell them apart, or one level would stand in for the other.
    EXPECT_EQ(LayoutInfoKey::Hash()(LayoutInfoKey{3, 12}), LayoutInfoKey::Hash()(LayoutInfoKey{12, 3}));
    EXPECT_FALSE((LayoutInfoKey{3, 12} == LayoutInfoKey{12, 3}));
}

TEST_F(Readers, AchievementTypesAndJoinedLevelColumns) {
    // Type holds a bit number, not the enum's value. Row 6 has 33, which wraps at 32 bits to 33 -
    // 32 = 1, the same type as row 4. Level is both column 4 and column 12, so its two texts are
    // joined.
    go->AddComponent<AchieveConfiguration>(SheetXml(RowsOf(
        "ID|Name|Type|Level|Goal|DescriptionID|Description|IconName|PrizeChips|PrizeItemId|PrizeItemCount|Level\n"
        "x|x|x|x|x|x|x|x|x|x|x|x\n"
        "4|一杆清|1|1-3|1|2004|清台|Icon|300|2|1|A\n"
        "5|完成|@4:1-4|3|2005|@9:100\n"
        "6|宽位|33|2-1|1")));
    const auto& map = AchieveConfiguration::achieveDictionary();
    ASSERT_EQ(map.size(), 3u);
    const AchieveInfo& a = *map.Find(4);
    EXPECT_EQ(a.type, AchieveType::FinishWithTriangularPole);
    EXPECT_EQ(a.level, "1-3&&A");
    EXPECT_EQ(a.prizeItemId, 2);
    const AchieveInfo& b = *map.Find(5);
    EXPECT_EQ(b.type, AchieveType::Finish) << "an empty Type cell is bit 0";
    EXPECT_EQ(b.level, "1-4&&0") << "the joined text of a missing repeat";
    // The gap was filled with "0", which the string conversion turns into empty text. The joined
    // "1-4&&0" above is not exactly "0", so it stays as it is.
    EXPECT_EQ(b.Description, "");
    EXPECT_EQ(b.IconName, "");
    EXPECT_EQ(b.prizeChips, 100);
    EXPECT_EQ(map.Find(6)->type, AchieveType::FinishWithTriangularPole) << "bit 33 wraps to bit 1";
}

TEST_F(Readers, ABadCellStopsTheTableButKeepsWhatWasRead) {
    go->AddComponent<ChapterConfiguration>(SheetXml(RowsOf(
        "ID|Name|ImageName|TitleName\nx|x|x|x\n1|新手球馆|Image_C1|Title_C1\nzwei|坏|x|x\n3|星际|Image_C3|0")));
    // This reference stays in use across the Reload below, so reloading must refill the same map
    // and not replace it with another object.
    const auto& chapters = ChapterConfiguration::chapterDictionary();
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters.at(1).name, "新手球馆");
    EXPECT_EQ(CountLines("[SYS_ERROR]"), 1);

    ChapterConfiguration::instance()->Reload(SheetXml(RowsOf("ID|Name|ImageName|TitleName\nx|x|x|x\n3|星际|Image_C3|0")));
    EXPECT_EQ(chapters.at(3).titleName, "") << "a string cell of 0 reads as empty text";
}

TEST_F(Readers, OneLiveInstancePerTableSurvivingSceneChanges) {
    const std::string doc = SheetXml(RowsOf("ID|zhCN\nx|x\n1|一"));
    auto* first = go->AddComponent<OrvLocalizationConfiguration>(doc);
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<OrvLocalizationConfiguration>(SheetXml(RowsOf("ID|zhCN\nx|x\n1|二")));
    // Destruction is checked after a step, both here and at the end of the test.
    hw.Step();
    EXPECT_EQ(OrvLocalizationConfiguration::Instance(), first);
    EXPECT_EQ(other->GetComponent<OrvLocalizationConfiguration>(), nullptr) << "the second copy destroyed itself";
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(1), "一");

    hw.LoadScene(1, [] { engine::GameObject::Create("SceneOne"); });
    EXPECT_EQ(OrvLocalizationConfiguration::Instance(), first);
    // The test never moves the object itself; the component has to put its owner into the
    // persistent scene.
    EXPECT_EQ(go->scene(), hw.world().persistentScene());
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(1), "一");

    engine::Destroy(go);
    hw.Step();
    // The static pointer must be cleared on destruction, so that GetValue falls back to empty text
    // as it does before any component exists.
    EXPECT_EQ(OrvLocalizationConfiguration::Instance(), nullptr);
    EXPECT_EQ(OrvLocalizationConfiguration::GetValue(1), "");
}

TEST_F(Readers, MissingTableGivesEmptyMapsAndALogLine) {
    testsupport::TempDataDir assets;
    const char* prev = std::getenv("POOL_ASSETS_DIR");
    // Copied before setenv runs, because changing the variable may invalidate the pointer that
    // getenv returned.
    const std::string previous = prev ? prev : "";
    setenv("POOL_ASSETS_DIR", assets.path().c_str(), 1);
    engine::LoggerHelper::writer();
    // Without a document argument the component loads its table from the assets folder, so the
    // variable must already point to the temporary one.
    go->AddComponent<LayoutConfiguration>();
    EXPECT_TRUE(LayoutConfiguration::cardDictionary().empty());
    EXPECT_EQ(LayoutConfiguration::instance()->Item("1-1"), nullptr);
    EXPECT_GE(CountLines("Tables/Layout"), 1);
    setenv("POOL_ASSETS_DIR", previous.c_str(), 1);
}

TEST_F(Readers, TableCacheRoundTripsThroughTheBinaryFormat) {
    OrvConfigurationReader::RowTable table;
    RowReader().ParseData(SheetXml(RowsOf("ID|Chapter|Level|Name\nx|x|x|x\n7|1|2|一二\n3|1|@4:末")), table);
    // The second argument names the file: "Layout" ends up as Data/Bin/Layout.bytes below the
    // persistent data path.
    ASSERT_TRUE(OrvConfigurationReader::SerializeTable(table, "Layout"));
    const auto bytes = Utils::LoadByteFile(engine::Paths::PersistentDataPath() + "/Data/Bin/Layout.bytes");
    ASSERT_TRUE(bytes);
    const std::optional<OrvConfigurationReader::RowTable> back = OrvConfigurationReader::DeSerializeTable(*bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(0).first, "7") << "rows keep table order";
    EXPECT_EQ(back->at(0).second, table.at(0).second);
    // The cache stores raw cell text, so the filled gap comes back as "0" and is not turned into
    // empty text.
    EXPECT_EQ(back->Find("3")->at("Level"), "0");
    EXPECT_EQ(back->Find("3")->at("Name"), "末");

    // Half a file and no bytes at all must both give an empty optional and not an exception. Each
    // failure logs one line, hence the two counted below.
    std::vector<unsigned char> broken = *bytes;
    broken.resize(broken.size() / 2);
    EXPECT_FALSE(OrvConfigurationReader::DeSerializeTable(broken));
    EXPECT_FALSE(OrvConfigurationReader::DeSerializeTable({}));
    EXPECT_EQ(CountLines("deserialize exception"), 2);
}

}  // namespace
