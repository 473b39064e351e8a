/*
 * Checks how configuration text becomes typed values. Single conversions come first, then text,
 * path and file helpers, and last the loaders that turn whole XML documents into records or maps.
 * A conversion reports failure to its caller, which lets the record loader log a bad field and
 * keep that field's default. Document errors are logged and yield an empty result. The log checks
 * look for exact message texts, so rewording a message breaks them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/io/Paths.h"
#include "game/config/RecordField.h"
#include "game/config/Utils.h"
#include "game/config/XMLParser.h"
#include "game/core/GameTypes.h"
#include "tests/game/config/ConfigTestSupport.h"

using namespace game;
using configtest::CountLines;

namespace {

// For tests that count log lines or write below the persistent data path. The pure conversions run
// as plain tests without it.
class UtilsLogged : public ::testing::Test, protected configtest::LoggedTest {};

// Folds the success flag and the output parameter into one optional, so a table of cases can hold
// values and refusals in the same column.
template <class T>
std::optional<T> Convert(const std::string& text) {
    T v{};
    if (!Utils::GetValue(text, v)) return std::nullopt;
    return v;
}

TEST(UtilsGetValue, Integers) {
    // Fractions round to the nearest integer and halves go to the even neighbour: 2.5 gives 2 but
    // 3.5 gives 4. One above the largest int is refused instead of wrapping, and so is text with
    // trailing letters.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-1", -1}, {" 42 ", 42}, {"+7", 7}, {"1e3", 1000},
        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert<int>(c.text), c.value) << "\"" << c.text << "\"";
    EXPECT_EQ(Convert<uint8_t>("255"), uint8_t{255});
    // The range check follows the target type. In the int8_t case below, -128.4 is rounded to -128
    // first and therefore still fits.
    EXPECT_EQ(Convert<uint8_t>("256"), std::nullopt);
    EXPECT_EQ(Convert<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(Convert<int8_t>("-128.4"), int8_t{-128});
    // This is minus 2 to the power of 53, the limit up to which a double represents every integer
    // exactly.
    EXPECT_EQ(Convert<long long>("-9007199254740992"), -9007199254740992LL);
}

TEST(UtilsGetValue, BoolsFloatsEnumsAndStrings) {
    // Only 0, 1, true and false are accepted, in either case and with spaces around them. "2" is
    // refused here, although the spreadsheet reader's boolean converter takes it as true.
    const struct {
        const char* text;
        std::optional<bool> value;
    } bools[] = {{"0", false}, {"1", true}, {"True", true}, {"FALSE", false}, {" true ", true},
                 {"yes", std::nullopt}, {"2", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : bools) EXPECT_EQ(Convert<bool>(c.text), c.value) << "\"" << c.text << "\"";

    EXPECT_FLOAT_EQ(*Convert<float>("0.025"), 0.025f);
    EXPECT_DOUBLE_EQ(*Convert<double>("-1.5e-2"), -0.015);
    EXPECT_EQ(Convert<float>("1,5"), std::nullopt);

    EXPECT_EQ(Convert<BallType>("70"), BallType::BOMB);
    EXPECT_EQ(Convert<BallType>("BOMB"), std::nullopt) << "enumerations are given by number";
    // Strings pass through untouched. Trimming is the job of LoadXMLText, which has its own check
    // further down.
    EXPECT_EQ(Convert<std::string>(" kept as given "), " kept as given ");
}

TEST(UtilsGetValue, ListsAndMaps) {
    // Items are trimmed and empty ones dropped, so the double comma adds nothing. An empty text is
    // a valid empty list, whereas it is a failure for a single number.
    EXPECT_EQ(Convert<std::vector<int>>(" 1, 2,,3 "), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Convert<std::vector<int>>(""), std::vector<int>{});
    EXPECT_EQ(Convert<std::vector<int>>("1,x,3"), std::nullopt) << "one bad item fails the whole list";
    EXPECT_EQ(Convert<std::vector<std::string>>("a, b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((Convert<std::map<int, float>>("1:0.5,2:1.5")), (std::map<int, float>{{1, 0.5f}, {2, 1.5f}}));
    EXPECT_EQ((Convert<std::map<int, int>>("1:2,x:3")), std::nullopt);
}

TEST(UtilsVectors, LengthAndPartRules) {
    // The length is tested as well as the parts: "1,2,3" has five characters and fails, while the
    // same numbers with spaces have seven and pass. "1.0,2.0" also has seven characters but fails
    // because it holds two parts.
    const struct {
        const char* text;
        bool ok;
        engine::Vector3 v;
    } cases[] = {
        {"1,2,3", false, {0, 0, 0}},       // five characters: too short to be read
        {"1, 2, 3", true, {1, 2, 3}},
        {" 1.5,-2,0.25 ", true, {1.5f, -2, 0.25f}},
        {"1.0,2.0", false, {0, 0, 0}},
        {"1.0,2.0,3.0,4.0", false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starts at 9 so that the comparison shows a failed parse overwriting the output with
        // zeros, not leaving it alone.
        engine::Vector3 v(9.0f);
        EXPECT_EQ(Utils::ParseVector3(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.v) << c.text;
    }
    engine::Quaternion q;
    EXPECT_FALSE(Utils::ParseQuaternion("0,0,0,1", q)) << "seven characters are too short";
    ASSERT_TRUE(Utils::ParseQuaternion("0, 0, 0, 1", q));
    // The constructor takes w first, so the final 1 of the text becomes its first argument.
    EXPECT_EQ(q, engine::Quaternion(1, 0, 0, 0)) << "the text is x, y, z, w";
}

TEST_F(UtilsLogged, VectorWithABadPartLogsAndReadsZero) {
    engine::Vector3 v(1.0f);
    // Long enough and with three parts, so it fails only when abc is converted. The 1.0 before it
    // must not survive in the result.
    EXPECT_FALSE(Utils::ParseVector3("1.0, abc, 3", v));
    EXPECT_EQ(v, engine::Vector3(0.0f));
    EXPECT_EQ(CountLines("Parse Vector3 error: 1.0, abc, 3"), 1);
}

TEST_F(UtilsLogged, ParseMapKeepsTheFirstOfARepeatedKey) {
    // A bad piece is logged and skipped, and the rest is kept, unlike the typed map conversion,
    // which fails as a whole. Indexes count from 0 and include the empty piece: a:1 is 0, the gap
    // 1, b:2 is 2, a:3 is 3 and c is 4.
    const auto map = Utils::ParseMap("a:1,,b:2,a:3,c", ":", ",");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(0), (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_EQ(map.at(1), (std::pair<std::string, std::string>{"b", "2"}));
    EXPECT_EQ(CountLines("Key a already exist, index 3 of a:1,,b:2,a:3,c."), 1);
    EXPECT_EQ(CountLines("KeyValuePair are not match: c, index 4"), 1);
    EXPECT_TRUE(Utils::ParseMap("", ":", ",").empty());
    EXPECT_EQ(Utils::ParseMap(" k : v ", ":", ",").at(0).first, " k ") << "keys and values are not trimmed";
}

TEST(UtilsText, PackListsAndMaps) {
    EXPECT_EQ(Utils::PackList(std::vector<int>{}), "");
    EXPECT_EQ(Utils::PackList(std::vector<int>{1, 2, 3}, "_"), "1_2_3");
    EXPECT_EQ(Utils::PackList(std::vector<float>{0.5f, 2.0f}), "0.5,2");
    EXPECT_EQ(Utils::PackMap(std::map<int, std::string>{{1, "a"}, {2, "b"}}, ":", ","), "1:a,2:b");
    // Neither call names its separators, so the defaults of PackMap and ParseMap have to agree.
    const auto round = Utils::ParseMap(Utils::PackMap(std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(round.size(), 2u);
}

TEST(UtilsText, WrapText) {
    // A line holds len full characters, and a digit takes half of one. With len 3, "123456" fills
    // the first line, and "78ab" makes 0.5 + 0.5 + 1 + 1 = 3. A closing tag stays on the line it
    // ends, even when that line is already full.
    const struct {
        const char* what;
        std::string text;
        int len;
        std::string wrapped;
    } cases[] = {
        {"shorter than a line", "abc", 4, "abc"},
        {"zero length", "abcdef", 0, "abcdef"},
        {"plain", "abcdef", 3, "abc\ndef"},
        {"digits count half", "12345678ab", 3, "123456\n78ab"},
        {"Chinese characters count one each", "一二三四五", 2, "一二\n三四\n五"},
        {"colour tags take no room", "[color #ff0000]一二[/color]三四", 2, "[color #ff0000]一二[/color]\n三四"},
        {"a broken tag is plain text", "[color #ff00]ab", 5, "[colo\nr #ff\n00]ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::WrapText(c.text, c.len), c.wrapped) << c.what;
    // The result is the length of the tag at the given position, or 0 if there is none. "[color
    // #a0B1c2]" is 15 characters long; the Z in the last case is not a hex digit.
    EXPECT_EQ(Utils::ParseColor("x[color #a0B1c2]", 1), 15u);
    EXPECT_EQ(Utils::ParseColor("[/color]", 0), 8u);
    EXPECT_EQ(Utils::ParseColor("[color #a0B1cZ]", 0), 0u);
}

TEST(UtilsText, PathsCompassAndMd5) {
    EXPECT_EQ(Utils::GetFileName("Cfg/Common.xml"), "Common.xml");
    EXPECT_EQ(Utils::GetFileName("Common"), "Common");
    EXPECT_EQ(Utils::GetFileNameWithoutExtention("a/b/c.d.xml"), "c.d");
    EXPECT_EQ(Utils::GetDirectoryName("a/b/c.xml"), "a/b");
    EXPECT_EQ(Utils::PathNormalize("C:\\Data\\Bin"), "c:/data/bin");
    // The last argument is where the search starts: from offset 2 the first dash is the one at 3,
    // so the dash at 1 stays.
    EXPECT_EQ(Utils::ReplaceFirst("a-b-c", "-", "+", 2), "a-b+c");
    EXPECT_EQ(Utils::ReplaceFirst("abc", "x", "y"), "abc");
    EXPECT_EQ(Utils::FormatMD5({0x00, 0xab, 0x10, 0xff}), "00ab10ff");
    // A placeholder without a matching argument is left in the text, and arguments may be used in
    // any order.
    EXPECT_EQ(Utils::Format("{1} of {0}, {2}", {"60", "3"}), "3 of 60, {2}");

    // Index 0 points up and each step turns 45 degrees clockwise, so 2 is (1, 0). Diagonals are
    // not scaled to length 1. An index outside 0 to 7 gives the zero vector.
    const engine::Vector2 dirs[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Utils::DirToVector2(i), dirs[i]) << i;
    EXPECT_EQ(Utils::DirToVector2(8), engine::Vector2(0, 0));
    EXPECT_EQ(Utils::DirToVector2(-1), engine::Vector2(0, 0));

    enum class Rail { Top = 0, Bottom = 1, Left = 2 };
    const std::vector<std::pair<std::string, Rail>> names{{"Top", Rail::Top}, {"Bottom", Rail::Bottom}, {"Left", Rail::Left}};
    // The second argument is the fallback, chosen in each call to differ from what the text would
    // match. In the case-sensitive call "bottom" matches no name, so the fallback Left comes back.
    // A numeric text selects by value.
    EXPECT_EQ(Utils::ToEnum("bottom", Rail::Top, true, names), Rail::Bottom);
    EXPECT_EQ(Utils::ToEnum("bottom", Rail::Left, false, names), Rail::Left);
    EXPECT_EQ(Utils::ToEnum("2", Rail::Top, false, names), Rail::Left);
}

TEST_F(UtilsLogged, FilesRoundTrip) {
    // No folder is created here, so saving has to make x and y itself.
    const std::string dir = engine::Paths::PersistentDataPath() + "/x/y";
    ASSERT_TRUE(XMLParser::SaveText(dir + "/t.txt", "中文"));
    EXPECT_EQ(Utils::LoadFile(dir + "/t.txt"), "中文");
    // The zero in the middle shows that the bytes are not treated as text ending at the first
    // zero.
    ASSERT_TRUE(XMLParser::SaveBytes(dir + "/b.bytes", {1, 0, 2}));
    EXPECT_EQ(Utils::LoadByteFile(dir + "/b.bytes"), (std::vector<unsigned char>{1, 0, 2}));
    // A missing text file reads the same as an empty one. LoadByteFile can tell the two apart
    // through its optional.
    EXPECT_EQ(Utils::LoadFile(dir + "/none.txt"), "");
    EXPECT_FALSE(Utils::LoadByteFile(dir + "/none.bytes").has_value());
}

// A record type as the economy tables declare them.
struct Sample {
    // The defaults of id, name and count are values that no row below supplies, so a kept default
    // can be told from a converted one.
    int id = -1;
    std::string name = "default";
    int count = 5;
    bool flag = false;
    std::vector<int> list;
    engine::Vector3 at{0.0f};
    // Links XML field names to members and is built once, on first use. The loader learns about
    // the struct only through this list, so a new member needs an entry here to be filled.
    static const RecordFields<Sample>& Fields() {
        static const RecordFields<Sample> f{
            Field("id", &Sample::id),       Field("name", &Sample::name), Field("count", &Sample::count),
            Field("flag", &Sample::flag),   Field("list", &Sample::list), Field("at", &Sample::at),
        };
        return f;
    }
};

TEST_F(UtilsLogged, LoadXMLTextMapsFieldsToRecords) {
    // The first child of a row is its id. Endings such as _i, _s and _l are type marks and are
    // removed before a field is matched, and a field the record does not have, like extra, is
    // ignored.
    const std::string xml = R"(<Rows>
  <R><key>3</key><id_i>99</id_i><name_s> 红球 </name_s><count_i>2.5</count_i><flag>yes</flag><list_l> 1, 2,,3 </list_l><at>1, 2, 3</at><extra>x</extra></R>
  <R><key>1</key><count>3.5</count><count>7</count><flag>True</flag></R>
  <R></R>
  <R><key>3</key><name>dup</name></R>
  <R><key>4</key><name/></R>
</Rows>)";
    const std::vector<Sample> rows = Utils::LoadXMLText<Sample>(xml);
    // Of five rows the empty third and the fourth with its repeated id 3 are dropped, so rows[2]
    // is the one with id 4.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 3) << "the row id overrides a field named id";
    EXPECT_EQ(rows[0].name, "红球") << "texts are trimmed";
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_FALSE(rows[0].flag) << "yes is not a bool: the default stays";
    EXPECT_EQ(rows[0].list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows[0].at, engine::Vector3(1, 2, 3));
    EXPECT_EQ(rows[1].id, 1);
    EXPECT_EQ(rows[1].count, 4) << "the first of two fields of one name is kept";
    EXPECT_TRUE(rows[1].flag);
    EXPECT_EQ(rows[1].name, "default") << "a missing field leaves the default";
    EXPECT_EQ(rows[2].id, 4);
    EXPECT_EQ(rows[2].name, "") << "an element without text gives the empty text";

    // A bad field costs only that field, and its row is kept. In the next message the index counts
    // children from 0 with the key included, which makes the second count number 2, while rows are
    // numbered from 1.
    EXPECT_EQ(CountLines("LoadXML error: yes Boolean"), 1);
    EXPECT_EQ(CountLines("already exist, index 2 of <count>7</count>."), 1);
    EXPECT_EQ(CountLines("empty row in row NO.3 of"), 1);
    EXPECT_EQ(CountLines("Key 3 already exist, in"), 1);
}

TEST_F(UtilsLogged, BadDocumentsGiveNoRowsAndTheLogLine) {
    const struct {
        const char* what;
        const char* xml;
    } cases[] = {
        {"malformed", "<Rows><R><key>1</key></Rows>"},
        {"row id not an integer", "<Rows><R><key>1</key></R><R><key>one</key></R></Rows>"},
        {"no document", "just text"},
    };
    // Runs along with the log, which is not cleared between cases: each bad document must add
    // exactly one line. In the second case the valid first row is lost too, unlike in the
    // spreadsheet components, which keep rows read before a failure.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Utils::LoadXMLText<Sample>(c.xml).empty());
        EXPECT_EQ(CountLines("error text: "), ++expected);
    }
    EXPECT_TRUE(Utils::LoadXMLText<Sample>("").empty());
    EXPECT_EQ(CountLines("error text: "), expected) << "an empty text is simply an empty table";
    EXPECT_TRUE(Utils::LoadXML<Sample>("Cfg/NoSuchTable").empty());
}

TEST_F(UtilsLogged, ParserMaps) {
    std::optional<XmlElement> tree = XMLParser::LoadXML("<T><r><k> a </k><x_i>1</x_i></r><r><k>b</k></r><r><k>a</k></r></T>");
    ASSERT_TRUE(tree);
    const StringMap m = XMLParser::LoadMap(*tree);
    ASSERT_EQ(m.size(), 2u);
    // The value comes from the first of the two rows with key a, and its key was trimmed from " a
    // ". The _i ending stays on the field name here.
    EXPECT_EQ(m.Find("a")->at("x_i"), "1") << "string-keyed rows take field tags whole";
    EXPECT_EQ(CountLines("Key a already exist, in"), 1);

    std::optional<IntMap> ints;
    EXPECT_FALSE(XMLParser::LoadIntMap("Cfg/NoSuchTable", false, ints));
    EXPECT_FALSE(ints.has_value());
    EXPECT_EQ(CountLines("File not exist: Cfg/NoSuchTable"), 1);

    const std::string file = engine::Paths::PersistentDataPath() + "/t.xml";
    ASSERT_TRUE(XMLParser::SaveText(file, "<T><r><i>x</i></r></T>"));
    // The file exists and is well formed, but its row id x is not an integer, so the message
    // differs from the one for a missing file.
    EXPECT_FALSE(XMLParser::LoadIntMap(file, true, ints));
    EXPECT_EQ(CountLines("Load Int Map Error: " + file), 1);
    // A mark is removed only if something is left in front of it, and only if its letter is a
    // known one: m is, x is not.
    EXPECT_EQ(XMLParser::StripTypeMark("_i"), "_i");
    EXPECT_EQ(XMLParser::StripTypeMark("a_m"), "a");
    EXPECT_EQ(XMLParser::StripTypeMark("a_x"), "a_x");
}

}  // namespace
