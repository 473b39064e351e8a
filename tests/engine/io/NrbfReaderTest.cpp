/*
 * Feeds the binary object reader hand-made, damaged and random streams and checks what it accepts.
 * A small byte builder lays out records one by one, so that tests can form valid layouts the
 * writer does not produce as well as broken ones. The later tests start from a serialized table
 * and cut or alter its bytes. A refused stream must come with an error text, and the table of
 * malformed cases also requires that the graph's root stays null.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/io/Nrbf.h"

using namespace engine;

namespace {

// Builds streams byte by byte, the way another writer might lay them out.
struct Bytes {
    std::vector<uint8_t> b;
    // Each builder method returns the object itself, so records can be written as one chain that
    // ends in .b for the bytes.
    Bytes& U8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // The low byte goes first: 0x3fc00000 becomes 00 00 c0 3f. The cast to unsigned before
    // shifting makes -1 come out as four 0xff bytes.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The prefix counts bytes and not characters, and it uses the writer's own variable-length
    // encoding.
    Bytes& Str(const std::string& s) {
        NrbfWriter::AppendLength(b, static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The fields are the record type 0, the root's id, the header id, and the major and minor
    // versions 1 and 0. The id given here must match an object in the stream.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

struct FuzzCell {
    static constexpr const char* NrbfTypeName = "Cell";
    int32_t id = 4;
    std::string name = "名字";
    std::vector<double> values = {1, 2, 3};
    // One description serves both directions: the visitor passed in either writes the fields or
    // fills them, so the names and their order are stated once.
    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("values", values);
    }
};

// Nested objects, lists of strings and a float give the truncation and mutation tests several
// kinds of record to damage.
struct FuzzTable {
    static constexpr const char* NrbfTypeName = "Table";
    std::vector<FuzzCell> rows = {FuzzCell{}, FuzzCell{}};
    std::vector<std::string> tags = {"a", "b"};
    float scale = 0.5f;
    template <class V>
    void Describe(V& v) {
        v.Field("rows", rows);
        v.Field("tags", tags);
        v.Field("scale", scale);
    }
};

bool Read(const std::vector<uint8_t>& bytes, NrbfGraph& g, std::string& error) {
    return NrbfReader::Read(bytes, g, error);
}

// Records our writer never emits but the format allows: strings shared by reference, an inline
// nested record, null runs, untyped members, rectangular arrays, metadata reuse.
TEST(NrbfReader, ReadsRecordKindsBeyondWhatTheWriterEmits) {
    Bytes s;
    s.Header(1);
    s.U8(12).I32(2).Str("Lib");
    // Root: class Outer { string a; string b; Inner inner; object[] list; int[,] grid; object untyped; }
    s.U8(5).I32(1).Str("Outer").I32(6).Str("a").Str("b").Str("inner").Str("list").Str("grid").Str("untyped");
    // All the type codes come first. The extra information follows in member order and only for
    // members that need it, here the class name and library of the inner member.
    s.U8(1).U8(1).U8(4).U8(5).U8(2).U8(2);  // String String Class ObjectArray Object Object
    s.Str("Inner").I32(2);                  // ClassTypeInfo of `inner`
    s.I32(2);                               // library of Outer
    s.U8(6).I32(10).Str("shared");          // a: BinaryObjectString 10
    s.U8(9).I32(10);                        // b: MemberReference to the same string
    // The id is negative, as is usual for an object written inline. Its one member has type 0, a
    // primitive, with code 8 for Int32, and its value is 77.
    s.U8(5).I32(-3).Str("Inner").I32(1).Str("v").U8(0).U8(8).I32(2).I32(77);  // inner, inline
    // The array comes later in the stream, so the reader has to keep this reference open until it
    // has seen id 20.
    s.U8(9).I32(20);                        // list: reference to the array below
    s.U8(9).I32(21);                        // grid
    s.U8(2).I32(22).Str("Boxed").I32(1).Str("m_value");  // untyped: SystemClassWithMembers
    s.U8(8).U8(11).I32(0x3fc00000);         // m_value = 1.5f as MemberPrimitiveTyped
    // Five elements are filled by three records: a run of three nulls, one object and a single
    // null.
    s.U8(16).I32(20).I32(5);                // ArraySingleObject of 5
    s.U8(13).U8(3);                         // three nulls
    // Only the new id and the id of the earlier object are given. The layout is taken from that
    // object, so the next four bytes are already the value of v.
    s.U8(1).I32(23).I32(-3);                // ClassWithId reusing Inner's metadata
    s.I32(5);
    s.U8(10);
    s.U8(7).I32(21).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);  // BinaryArray Rectangular 2x3 of Int32
    for (int i = 0; i < 6; ++i) s.I32(i * 10);
    s.U8(11);

    NrbfGraph g;
    std::string error;
    ASSERT_TRUE(Read(s.b, g, error)) << error;
    const NrbfObject* outer = g.root.object;
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->library, "Lib");
    EXPECT_EQ(outer->Find("a")->value.text, "shared");
    EXPECT_EQ(outer->Find("b")->value.text, "shared");
    const NrbfObject* inner = outer->Find("inner")->value.object;
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->className, "Inner");
    EXPECT_EQ(inner->Find("v")->value.AsInt64(), 77);
    const NrbfArray* list = outer->Find("list")->value.array;
    ASSERT_TRUE(list);
    ASSERT_EQ(list->elements.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list->elements[i].IsNull()) << i;
    ASSERT_TRUE(list->elements[3].object);
    EXPECT_EQ(list->elements[3].object->Find("v")->value.AsInt64(), 5);
    EXPECT_TRUE(list->elements[4].IsNull());
    const NrbfArray* grid = outer->Find("grid")->value.array;
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
    // The rectangle is stored flat, row by row. Element 5 is row 1, column 2 (1 * 3 + 2) and holds
    // 5 * 10 = 50.
    EXPECT_EQ(grid->elements[5].AsInt64(), 50);
    const NrbfObject* boxed = outer->Find("untyped")->value.object;
    ASSERT_TRUE(boxed);
    EXPECT_FLOAT_EQ(boxed->Find("m_value")->value.AsSingle(), 1.5f);
}

TEST(NrbfReader, RefusesMalformedStreams) {
    // Every case starts from a fresh valid header, so the fault named in its label is what the
    // reader should stumble on.
    auto base = [] { return Bytes().Header(1); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"no header", Bytes().U8(11).b});
    cases.push_back({"wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).b});
    cases.push_back({"no MessageEnd", base().U8(6).I32(1).Str("x").b});
    cases.push_back({"root missing", base().U8(6).I32(2).Str("x").U8(11).b});
    // The three prefix bytes carry seven bits each and give a length of 2097151, but only two
    // bytes follow.
    cases.push_back({"string longer than the stream", base().U8(6).I32(1).U8(0xff).U8(0xff).U8(0x7f).U8('x').U8(11).b});
    // Five groups of seven set bits make 35 bits, more than a 31-bit length can hold.
    cases.push_back({"length prefix beyond 31 bits", base().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).b});
    cases.push_back({"member count larger than the stream", base().U8(4).I32(1).Str("C").I32(0x7fffffff).U8(11).b});
    cases.push_back({"negative member count", base().U8(4).I32(1).Str("C").I32(-1).U8(11).b});
    cases.push_back({"array length larger than the stream", base().U8(16).I32(1).I32(1000000000).U8(11).b});
    // Three Int64 values need 24 bytes and only nine are left. The count alone is smaller than the
    // rest of the stream, so the check has to include the element width.
    cases.push_back({"primitive array wider than the stream", base().U8(15).I32(1).I32(3).U8(9).I32(0).I32(0).U8(11).b});
    cases.push_back({"negative array length", base().U8(17).I32(1).I32(-5).U8(11).b});
    cases.push_back({"rank larger than the stream", base().U8(7).I32(1).U8(2).I32(0x40000000).U8(11).b});
    // The product of the three lengths is near 2 to the power 93, which overflows even 64 bits, so
    // a check made after multiplying could be fooled.
    cases.push_back({"rectangular size overflow",
                     base().U8(7).I32(1).U8(2).I32(3).I32(0x7fffffff).I32(0x7fffffff).I32(0x7fffffff).U8(0).U8(8).U8(11).b});
    // Adding this run to the current index would overflow a 32-bit integer, so the remaining room
    // has to be compared instead.
    cases.push_back({"null run past the array", base().U8(16).I32(1).I32(2).U8(14).I32(0x7fffffff).U8(11).b});
    // A run of zero fills no element, so it is refused although the null after it could still
    // follow.
    cases.push_back({"empty null run", base().U8(16).I32(1).I32(2).U8(13).U8(0).U8(10).U8(11).b});
    cases.push_back({"reference to nothing", base().U8(16).I32(1).I32(1).U8(9).I32(99).U8(11).b});
    cases.push_back({"duplicate id", base().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).b});
    cases.push_back({"unknown library", base().U8(5).I32(1).Str("C").I32(0).I32(7).U8(11).b});
    // The record borrows the layout of object 5, which the stream never defines.
    cases.push_back({"ClassWithId without metadata", base().U8(1).I32(1).I32(5).U8(11).b});
    cases.push_back({"bad primitive code", base().U8(15).I32(1).I32(1).U8(4).U8(0).U8(11).b});
    cases.push_back({"bad member type", base().U8(4).I32(1).Str("C").I32(1).Str("m").U8(9).U8(11).b});
    cases.push_back({"reference at top level", base().U8(9).I32(1).U8(11).b});
    cases.push_back({"unknown record", base().U8(99).U8(11).b});

    for (const Case& c : cases) {
        NrbfGraph g;
        std::string error;
        EXPECT_FALSE(Read(c.bytes, g, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused stream must not leave a half-built graph for the caller to use.
        EXPECT_TRUE(g.root.IsNull()) << c.what;
    }
}

TEST(NrbfReader, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
    Bytes s;
    s.Header(1);
    const int depth = 100000;
    // Every object holds the next one as its only member, so a reader that recursed without a
    // limit would need 100000 nested calls.
    for (int i = 0; i < depth; ++i) s.U8(4).I32(i + 1).Str("N").I32(1).Str("n").U8(2);  // Object member, inline
    s.U8(10).U8(11);
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(Read(s.b, g, error));
    // The wording is checked too, so that a refusal for some other reason does not count.
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(NrbfReader, SharedStringsCannotExpandWithoutBound) {
    Bytes s;
    s.Header(1);
    const int refs = 200000;
    // The extra element is the string itself, which fills the first place. The count is therefore
    // correct, and only the expanded size can be the reason for refusal.
    s.U8(16).I32(1).I32(refs + 1);
    s.U8(6).I32(2).Str(std::string(4096, 's'));
    // Each reference takes five bytes, so about 1 MB of input asks for some 800 MB of text.
    for (int i = 0; i < refs; ++i) s.U8(9).I32(2);
    s.U8(11);
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(Read(s.b, g, error)) << "4 KB copied 200000 times would be 800 MB";
    EXPECT_NE(error.find("expand"), std::string::npos) << error;
}

// Every prefix of a valid stream is refused cleanly, with nothing read out of bounds (the CI job
// runs this under the sanitizers).
TEST(NrbfReader, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> full = Nrbf::Serialize(FuzzTable{}, "L");
    // The whole stream must be readable first, or the failures below would prove nothing about
    // cutting it.
    ASSERT_TRUE(Nrbf::Deserialize<FuzzTable>(full));
    // The loop runs from the empty input to one byte short of the whole, which lacks just the
    // closing record.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        std::string error;
        EXPECT_FALSE(Nrbf::Deserialize<FuzzTable>(cut, &error)) << "prefix of " << n << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(NrbfReader, RandomAndMutatedInputsNeverCrash) {
    const std::vector<uint8_t> seed = Nrbf::Serialize(FuzzTable{}, "L");
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int iter = 0; iter < 20000; ++iter) {
        std::vector<uint8_t> in;
        // One input in four is pure noise of up to 63 bytes. The rest are valid streams with one
        // to four edits, which get deeper into the reader.
        if (iter % 4 == 0) {
            in.resize(rng() % 64);
            for (auto& byte : in) byte = static_cast<uint8_t>(rng());
            // Half of the noise inputs start with the header's record type, so they are not all
            // turned away at the first byte.
            if (!in.empty() && iter % 8 == 0) in[0] = 0;  // past the first check
        } else {
            in = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            // Deletions could empty the input, and the modulo below would then divide by zero.
            for (int e = 0; e < edits && !in.empty(); ++e) {
                const size_t at = rng() % in.size();
                switch (rng() % 3) {
                    case 0: in[at] = static_cast<uint8_t>(rng()); break;
                    case 1: in.erase(in.begin() + static_cast<long>(at)); break;
                    default: in.insert(in.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
                }
            }
        }
        std::string error;
        NrbfGraph g;
        const bool ok = NrbfReader::Read(in, g, error);
        // Either outcome is fine for a damaged stream, but a refusal without an error text is not.
        EXPECT_TRUE(ok || !error.empty());
        if (ok) {
            ++accepted;
            (void)Nrbf::Deserialize<FuzzTable>(in, &error);
        }
    }
    // Value bytes (numbers, string contents) can change without breaking the structure.
    EXPECT_GT(accepted, 0);
}

}  // namespace
