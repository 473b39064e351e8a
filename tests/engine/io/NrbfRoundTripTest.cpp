/*
 * Checks that objects written to bytes by the Nrbf classes come back unchanged, and that bad input
 * is refused. Cell and Sheet list their fields in Describe and travel through Nrbf::Serialize and
 * Deserialize. Other tests build an NrbfGraph by hand and drive NrbfWriter and NrbfReader
 * directly, which gives them cycles, mismatched member types and values that can't be encoded. A
 * failure shows as a false or empty result, with the reason in an error string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/io/Nrbf.h"

using namespace engine;

namespace {

const std::string kLib = "TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Cell {
    static constexpr const char* NrbfTypeName = "Cell";
    int32_t id = 0;
    std::string name;
    bool operator==(const Cell&) const = default;
    template <class V>
    void Describe(V& v) {
        // The order here is also the order of the member names in the written class metadata; the
        // byte pattern in the first test expects id before name.
        v.Field("id", id);
        v.Field("name", name);
    }
};

struct Sheet {
    static constexpr const char* NrbfTypeName = "Game.Sheet";
    bool flag = false;
    uint8_t b = 0;
    int16_t s = 0;
    int64_t big = 0;
    uint32_t u = 0;
    float f = 0;
    double d = 0;
    std::string title;
    Cell head;
    std::vector<Cell> cells;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    // Equality takes in every field by itself, but Describe is kept by hand. A field left out of
    // Describe comes back as its default, which the tests notice only if SampleSheet gives it
    // another value.
    bool operator==(const Sheet&) const = default;
    template <class V>
    void Describe(V& v) {
        v.Field("flag", flag);
        v.Field("b", b);
        v.Field("s", s);
        v.Field("big", big);
        v.Field("u", u);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("title", title);
        v.Field("head", head);
        v.Field("cells", cells);
        v.Field("numbers", numbers);
        v.Field("words", words);
    }
};

// Several values would be spoiled by a narrower or wrongly signed type: 200 doesn't fit a signed
// byte, 4000000000 exceeds the int32 maximum of 2147483647, -2^40 needs more than 32 bits and
// -2.5e100 is beyond the range of float.
Sheet SampleSheet() {
    Sheet s;
    s.flag = true;
    s.b = 200;
    s.s = -1234;
    s.big = -(int64_t{1} << 40);
    s.u = 4000000000u;
    s.f = 0.3f;
    s.d = -2.5e100;
    s.title = "中文标题";
    s.head = {7, "head"};
    s.cells = {{1, "a"}, {2, ""}, {3, std::string(300, 'x')}};
    s.numbers = {1, -2, 2147483647};
    s.words = {"one", "", "三"};
    return s;
}

TEST(NrbfRoundTrip, RecordWithEveryFieldKindComesBackEqual) {
    const Sheet in = SampleSheet();
    std::string error;
    const std::vector<uint8_t> bytes = Nrbf::Serialize(in, kLib, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    auto out = Nrbf::Deserialize<Sheet>(bytes, &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(*out, in);

    // Cell's class metadata (name, member count, member names) is written once; the other
    // cells point back to it through ClassWithId.
    const std::string text(bytes.begin(), bytes.end());
    // The literal is split after \x04 because C and e are hex digits and would be read as part of
    // the escape. The explicit length, 1+4+4+1+2+1+4 = 17, keeps the zero bytes, where a plain C
    // string would end.
    const std::string cellInfo = std::string("\x04" "Cell\x02\x00\x00\x00\x02id\x04name", 17);
    size_t infos = 0;
    for (size_t at = text.find(cellInfo); at != std::string::npos; at = text.find(cellInfo, at + 1)) ++infos;
    EXPECT_EQ(infos, 1u);

    NrbfGraph g;
    ASSERT_TRUE(NrbfReader::Read(bytes, g, error)) << error;
    EXPECT_EQ(g.objectCount(), 5u);  // the sheet, its head and three cells
    EXPECT_EQ(g.root.object->className, "Game.Sheet");
    EXPECT_EQ(g.root.object->library, kLib);
    const NrbfMember* cells = g.root.object->Find("cells");
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->type.binary, NrbfBinaryType::Class);
    EXPECT_EQ(cells->type.className, "Cell[]");
}

TEST(NrbfRoundTrip, EmptyListsAndStringsSurvive) {
    Sheet in;
    std::string error;
    auto out = Nrbf::Deserialize<Sheet>(Nrbf::Serialize(in, kLib), &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(*out, in);
}

TEST(NrbfRoundTrip, RootOfAnotherClassIsRefused) {
    std::string error;
    const auto bytes = Nrbf::Serialize(Cell{5, "c"}, kLib);
    EXPECT_FALSE(Nrbf::Deserialize<Sheet>(bytes, &error));
    EXPECT_NE(error.find("Game.Sheet"), std::string::npos) << error;
    // The same bytes load as a Cell, so the refusal above comes from the class and not from
    // damaged data.
    EXPECT_TRUE(Nrbf::Deserialize<Cell>(bytes));
}

TEST(NrbfRoundTrip, MemberOfTheWrongTypeFailsAndMissingMembersKeepDefaults) {
    NrbfGraph g;
    NrbfObject* o = g.NewObject("Cell", kLib);
    // The value 3 would fit an int32, so the refusal rests on the declared type and not on the
    // value.
    o->Add("id", NrbfType::Primitive(NrbfPrimitive::Int64), NrbfValue::Int64(3));
    g.root = NrbfValue::Of(o);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(NrbfWriter::Write(g.root, bytes, error)) << error;
    EXPECT_FALSE(Nrbf::Deserialize<Cell>(bytes, &error)) << "an Int64 is not read into an Int32 field";

    o->members.clear();
    o->Add("name", NrbfType::String(), NrbfValue::String("only a name"));
    // The vector still holds the first message, whose Int64 id was refused, so the read below
    // succeeds only if Write replaces the old contents instead of appending.
    ASSERT_TRUE(NrbfWriter::Write(g.root, bytes, error)) << error;
    auto cell = Nrbf::Deserialize<Cell>(bytes, &error);
    ASSERT_TRUE(cell) << error;
    EXPECT_EQ(cell->id, 0);
    EXPECT_EQ(cell->name, "only a name");
}

// Shared and cyclic references in a graph are written once and read back as the same node.
TEST(NrbfRoundTrip, SharedAndCyclicReferencesKeepTheirIdentity) {
    NrbfGraph g;
    NrbfObject* a = g.NewObject("Node", kLib);
    NrbfObject* b = g.NewObject("Node", kLib);
    NrbfArray* arr = g.NewArray(NrbfType::Object());
    arr->lengths = {3};
    arr->elements = {NrbfValue::Of(b), NrbfValue::Null(), NrbfValue::Int32(9)};
    // Node b is reachable twice, through a's next and as the first item, and its own next leads
    // back to a. A writer that followed references without remembering the nodes it had met would
    // never finish.
    a->Add("next", NrbfType::Class("Node", kLib), NrbfValue::Of(b));
    a->Add("items", NrbfType::ObjectArray(), NrbfValue::Of(arr));
    b->Add("next", NrbfType::Class("Node", kLib), NrbfValue::Of(a));
    b->Add("items", NrbfType::ObjectArray(), NrbfValue::Null());
    g.root = NrbfValue::Of(a);

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(NrbfWriter::Write(g.root, bytes, error)) << error;
    NrbfGraph r;
    ASSERT_TRUE(NrbfReader::Read(bytes, r, error)) << error;
    EXPECT_EQ(r.objectCount(), 2u);
    const NrbfObject* ra = r.root.object;
    const NrbfObject* rb = ra->Find("next")->value.object;
    ASSERT_TRUE(rb);
    // Addresses are compared, not contents: an equal copy of the first node would fail here.
    EXPECT_EQ(rb->Find("next")->value.object, ra);
    const NrbfArray* items = ra->Find("items")->value.array;
    ASSERT_TRUE(items);
    ASSERT_EQ(items->elements.size(), 3u);
    EXPECT_EQ(items->elements[0].object, rb);
    EXPECT_TRUE(items->elements[1].IsNull());
    EXPECT_TRUE(items->elements[2].Is(NrbfPrimitive::Int32));
    EXPECT_EQ(items->elements[2].AsInt64(), 9);
    EXPECT_TRUE(rb->Find("items")->value.IsNull());
}

TEST(NrbfRoundTrip, WriterRefusesGraphsItCannotEncode) {
    struct Case {
        const char* what;
        NrbfType type;
        NrbfValue value;
    };
    const Case cases[] = {
        {"primitive member without a value", NrbfType::Primitive(NrbfPrimitive::Int32), NrbfValue::Null()},
        {"primitive member of another type", NrbfType::Primitive(NrbfPrimitive::Int32), NrbfValue::Single(1)},
        {"primitive type code that holds no value", NrbfType::Primitive(NrbfPrimitive::String), NrbfValue::Null()},
    };
    for (const Case& c : cases) {
        NrbfGraph g;
        NrbfObject* o = g.NewObject("X", kLib);
        o->Add("m", c.type, c.value);
        g.root = NrbfValue::Of(o);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(NrbfWriter::Write(g.root, bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused write must leave no partial message behind.
        EXPECT_TRUE(bytes.empty()) << c.what;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(NrbfWriter::Write(NrbfValue::Int32(1), bytes, error)) << "a bare primitive root";
}

TEST(NrbfRoundTrip, LengthPrefixUsesSevenBitGroups) {
    struct Case {
        uint32_t length;
        std::vector<uint8_t> bytes;
    };
    // Each byte carries seven bits, lowest group first, and its high bit says that another byte
    // follows. For example 300 is 2*128 + 44: 44 is 0x2c, which becomes 0xac with the high bit,
    // and then comes 0x02. The last case has 31 bits, so four full groups leave three bits, 0x07.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7f}},
        {128, {0x80, 0x01}},
        {300, {0xac, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {0x7fffffff, {0xff, 0xff, 0xff, 0xff, 0x07}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        NrbfWriter::AppendLength(out, c.length);
        EXPECT_EQ(out, c.bytes) << c.length;
    }
}

}  // namespace
