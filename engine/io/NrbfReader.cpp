/*
 * Parses a byte span into an NrbfGraph in one forward pass, then patches the references in a
 * second step. Run checks the header, reads top-level records until MessageEnd and hands the nodes
 * to ReadNode, which fills objects and arrays through the shared ReadValues loop. References met
 * on the way are stored as placeholders and looked up in m_nodes afterwards, so a record may be
 * named before it appears. Errors are sticky: the first Fail clears m_ok and later reads give
 * zeros or empty strings, so several reads can run before one test of m_ok.
 */
#include "engine/io/NrbfReader.h"

#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// A member or element that names another record by id, resolved once the whole stream is read.
constexpr NrbfValue::Kind kPendingRef = static_cast<NrbfValue::Kind>(0xff);

// Layout of a class as a full class record declares it, kept under that record's object id for
// ClassWithId to reuse. Once read, names and types have the same length, even when the record
// carried no types.
struct ClassMetadata {
    std::string className;
    std::string library;
    bool hasTypes = false;
    std::vector<std::string> names;
    std::vector<NrbfType> types;
};

// One-shot parser. m_pos only moves forward and never passes m_size, which keeps the subtraction
// in Left from wrapping.
class Reader {
public:
    // The bytes are borrowed and must outlive the Reader.
    Reader(std::span<const uint8_t> bytes, NrbfGraph& graph, const NrbfReader::Limits& limits)
        : m_data(bytes.data()), m_size(bytes.size()), m_graph(graph), m_limits(limits) {
        // Copies of shared strings are bounded too, so a few bytes of references cannot expand
        // into gigabytes of text.
        m_stringBudget = bytes.size() * 16 + (size_t{1} << 16);
    }

    // A false result can leave the graph half filled, with placeholders still in it, so Read
    // empties it.
    bool Run() {
        if (U8() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            return Fail("the stream does not start with a header record");
        const int32_t rootId = I32();
        I32();  // header id
        const int32_t major = I32();
        const int32_t minor = I32();
        // An empty stream gets past the first test, because U8 gives 0 on failure and the header's
        // code is also 0. This check is what stops it.
        if (!m_ok) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version");

        for (;;) {
            if (!m_ok) return false;
            // Tells a stream that stops between records from one cut inside a record, which Need
            // reports as truncated.
            if (m_pos >= m_size) return Fail("the stream ends before MessageEnd");
            const uint8_t t = U8();
            if (t == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (t == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            NrbfValue v;
            // v can be dropped because ReadNode has registered the node under its id. If ReadNode
            // returned false after recording an error of its own, this second Fail changes
            // nothing.
            if (!ReadNode(t, 0, v)) return Fail("unexpected record " + std::to_string(t) + " at top level");
        }
        if (!ResolveAll()) return false;
        auto it = m_nodes.find(rootId);
        if (it == m_nodes.end()) return Fail("the root record is missing");
        // Only strings, objects and arrays are registered, so the root is never null or a
        // placeholder.
        m_graph.root = it->second;
        return true;
    }

    const std::string& error() const { return m_error; }

private:
    // Keeps the first error and its position and ignores those that follow from it. The constant
    // false lets callers fail and return in one statement.
    bool Fail(const std::string& why) {
        if (m_ok) {
            m_ok = false;
            m_error = why + " (at byte " + std::to_string(m_pos) + ")";
        }
        return false;
    }

    size_t Left() const { return m_size - m_pos; }

    bool Need(size_t n) {
        if (!m_ok) return false;
        // Comparing with the bytes left, not adding n to m_pos, means a huge n cannot wrap around.
        if (n > Left()) return Fail("truncated");
        return true;
    }
    // Assembles a zero-extended little-endian integer of up to 8 bytes: 2C 01 gives 0x2C + (0x01
    // << 8) = 300. On a short stream it returns 0 and does not move.
    uint64_t Raw(int bytes) {
        if (!Need(static_cast<size_t>(bytes))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t{m_data[m_pos + i]} << (8 * i);
        m_pos += static_cast<size_t>(bytes);
        return v;
    }
    uint8_t U8() { return static_cast<uint8_t>(Raw(1)); }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

    // A count that claims at least `minBytesEach` bytes per item: rejected when the stream is
    // too short to hold it.
    bool CheckCount(int64_t n, size_t minBytesEach, const char* what) {
        if (!m_ok) return false;
        if (n < 0) return Fail(std::string("negative ") + what);
        // Dividing avoids an overflow in n * minBytesEach. With 10 bytes left and 4 per item, 10 /
        // 4 = 2, so a count of 3 is refused. A minBytesEach of 0 skips this test.
        if (minBytesEach && static_cast<uint64_t>(n) > Left() / minBytesEach)
            return Fail(std::string(what) + " larger than the stream");
        return true;
    }

    // Charges n slots to a total for the whole graph. m_values never exceeds maxValues, so the
    // subtraction cannot wrap.
    bool TakeValues(size_t n) {
        if (n > m_limits.maxValues - m_values) return Fail("too many values");
        m_values += n;
        return true;
    }

    // The length prefix comes in 7-bit groups, lowest first, with the top bit set while more bytes
    // follow: AC 02 is 0x2C + (2 << 7) = 44 + 256 = 300. A failure gives an empty string, so
    // callers tell it from a real empty one by m_ok.
    std::string Lps() {
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8();
            if (!m_ok) return {};
            // Four bytes have given 28 bits, so the fifth may add only 3 more, which keeps the
            // length within 31 bits. A continuation bit here also makes b exceed 0x07, so no sixth
            // byte is read.
            if (i == 4) {
                if (b > 0x07) {
                    Fail("string length out of range");
                    return {};
                }
                len |= uint32_t{b} << 28;
                break;
            }
            len |= uint32_t{b & 0x7fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (!Need(len)) return {};
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), len);
        m_pos += len;
        return s;
    }

    // A code that passes has a case in ReadPrimitive.
    bool ValidPrimitive(uint8_t code) {
        if (!NrbfIsValuePrimitive(static_cast<NrbfPrimitive>(code))) return Fail("bad primitive type " + std::to_string(code));
        return true;
    }

    // Reads the bare value, with no record byte in front. After a failed read the result is still
    // marked Primitive, so callers must look at m_ok.
    NrbfValue ReadPrimitive(NrbfPrimitive p) {
        NrbfValue v;
        v.kind = NrbfValue::Kind::Primitive;
        v.primitive = p;
        switch (p) {
            case NrbfPrimitive::Boolean: v.bits = U8() ? 1 : 0; break;
            case NrbfPrimitive::Byte: v.bits = U8(); break;
            // The cast to the signed narrow type comes first so that the sign is extended: FE
            // becomes -2, and AsInt64 then gives -2 as well.
            case NrbfPrimitive::SByte: v.bits = static_cast<uint64_t>(int64_t{static_cast<int8_t>(U8())}); break;
            case NrbfPrimitive::Int16: v.bits = static_cast<uint64_t>(int64_t{static_cast<int16_t>(Raw(2))}); break;
            case NrbfPrimitive::UInt16: v.bits = Raw(2); break;
            case NrbfPrimitive::Int32: v.bits = static_cast<uint64_t>(int64_t{I32()}); break;
            case NrbfPrimitive::UInt32:
            case NrbfPrimitive::Single: v.bits = Raw(4); break;
            case NrbfPrimitive::Int64:
            case NrbfPrimitive::UInt64:
            case NrbfPrimitive::Double:
            case NrbfPrimitive::TimeSpan:
            case NrbfPrimitive::DateTime: v.bits = Raw(8); break;
            case NrbfPrimitive::Decimal: v.text = Lps(); break;
            case NrbfPrimitive::Char: {
                // Peeks without consuming, since the lead byte is part of the text. At the end of
                // the stream the 0 leads to n = 1, and the next Need stops the read.
                const uint8_t lead = Need(1) ? m_data[m_pos] : 0;
                // The lead byte gives the UTF-8 length: E2 >> 4 is 0xE, so three bytes. A byte
                // such as 80 fits no pattern and gives 0, which is refused.
                const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
                if (!n) {
                    Fail("bad character");
                    break;
                }
                if (!Need(n)) break;
                v.text.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
                m_pos += n;
                break;
            }
            default: Fail("bad primitive type"); break;
        }
        return v;
    }

    // Libraries have a map of their own, so their ids are checked for duplicates among themselves
    // and not against object ids.
    void ReadLibrary() {
        const int32_t id = I32();
        std::string name = Lps();
        if (!m_ok) return;
        if (!m_libraries.emplace(id, std::move(name)).second) Fail("library id used twice");
    }

    // Reads the data that follows a type byte. t.binary must already be set, because it decides
    // whether a primitive code, a class name, a name with a library id, or nothing is read.
    bool ReadTypeInfo(NrbfType& t) {
        switch (t.binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: {
                const uint8_t code = U8();
                if (!m_ok || !ValidPrimitive(code)) return false;
                t.primitive = static_cast<NrbfPrimitive>(code);
                return true;
            }
            case NrbfBinaryType::SystemClass:
                t.className = Lps();
                return m_ok;
            case NrbfBinaryType::Class: {
                t.className = Lps();
                const int32_t lib = I32();
                if (!m_ok) return false;
                // The library normally comes first; a missing one only loses the name.
                if (auto it = m_libraries.find(lib); it != m_libraries.end()) t.library = it->second;
                return true;
            }
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
                return true;
        }
        return Fail("bad member type");
    }

    // Stores a copy of the value. For objects and arrays that copy is a pointer, so members filled
    // in later are seen through it.
    bool Register(int32_t id, const NrbfValue& v) {
        if (!m_nodes.emplace(id, v).second) return Fail("object id used twice");
        return true;
    }

    // Reads the record `t` as a node (class, array or string); false when `t` is not one.
    bool ReadNode(uint8_t t, int depth, NrbfValue& out) {
        // Top-level records have depth 0 and each inline record adds 1, so with a limit of 64
        // depth 65 is refused. This bounds the recursion through ReadValues and with it the native
        // stack.
        if (depth > m_limits.maxDepth) return Fail("records nested too deeply");
        switch (static_cast<NrbfRecordType>(t)) {
            case NrbfRecordType::BinaryObjectString: {
                const int32_t id = I32();
                std::string s = Lps();
                // True says that t was a node record, even when reading it failed; the failure
                // itself is in m_ok.
                if (!m_ok) return true;
                out = NrbfValue::String(std::move(s));
                Register(id, out);
                return true;
            }
            case NrbfRecordType::ClassWithId: {
                const int32_t id = I32();
                const int32_t metaId = I32();
                if (!m_ok) return true;
                // The class record must come earlier in the stream: unlike object references,
                // metadata ids are looked up at once, because the layout is needed to read the
                // values.
                auto it = m_metadata.find(metaId);
                if (it == m_metadata.end()) {
                    Fail("ClassWithId names unknown metadata");
                    return true;
                }
                ReadClassBody(id, it->second, depth, out);
                return true;
            }
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                ReadClass(static_cast<NrbfRecordType>(t), depth, out);
                return true;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                ReadArray(static_cast<NrbfRecordType>(t), depth, out);
                return true;
            default:
                return false;
        }
    }

    // Reads a full class record in stream order: id, class name, member names, then types and
    // library id if this kind of record has them. The layout is saved before ReadClassBody reads
    // the values.
    void ReadClass(NrbfRecordType t, int depth, NrbfValue& out) {
        auto meta = std::make_shared<ClassMetadata>();
        const int32_t id = I32();
        meta->className = Lps();
        const int32_t count = I32();
        // Each member needs at least its name's length byte.
        if (!CheckCount(count, 1, "member count")) return;
        meta->names.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count && m_ok; ++i) meta->names.push_back(Lps());
        meta->hasTypes = t == NrbfRecordType::SystemClassWithMembersAndTypes || t == NrbfRecordType::ClassWithMembersAndTypes;
        if (meta->hasTypes) {
            // The names have used up bytes since the first check, and each member still needs a
            // type byte. Testing again here keeps the resize in proportion to the input.
            if (!CheckCount(count, 1, "member count")) return;
            meta->types.resize(static_cast<size_t>(count));
            for (auto& ty : meta->types) {
                const uint8_t b = U8();
                if (!m_ok) return;
                if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                    Fail("bad member type");
                    return;
                }
                ty.binary = static_cast<NrbfBinaryType>(b);
            }
            // The extra type data comes only after all the type bytes, hence a second loop.
            for (auto& ty : meta->types)
                if (!ReadTypeInfo(ty)) return;
        } else {
            // Members without a declared type count as Object, so ReadValues expects records for
            // them and no inline primitives.
            meta->types.assign(static_cast<size_t>(count), NrbfType::Object());
        }
        if (t == NrbfRecordType::ClassWithMembers || t == NrbfRecordType::ClassWithMembersAndTypes) {
            const int32_t lib = I32();
            if (!m_ok) return;
            auto it = m_libraries.find(lib);
            // An error here, unlike in ReadTypeInfo, because an empty library would turn the
            // object into one of a system class.
            if (it == m_libraries.end()) {
                Fail("class names an unknown library");
                return;
            }
            meta->library = it->second;
        }
        if (!m_ok) return;
        // Must happen before the body is read, so that a nested ClassWithId can name this same
        // class, as when a list node holds the next node inline.
        m_metadata[id] = meta;
        ReadClassBody(id, meta, depth, out);
    }

    // Creates one object from a known layout and reads its values, both for full records and for
    // ClassWithId. Slots are charged to the limit before they are allocated.
    void ReadClassBody(int32_t id, const std::shared_ptr<ClassMetadata>& meta, int depth, NrbfValue& out) {
        if (!TakeValues(meta->names.size())) return;
        NrbfObject* o = m_graph.NewObject(meta->className, meta->library);
        out = NrbfValue::Of(o);
        if (!Register(id, out)) return;
        // Sized once, before any value is read, so the slots start out null and do not move while
        // nested records are read into them.
        o->members.resize(meta->names.size());
        for (size_t i = 0; i < meta->names.size(); ++i) {
            o->members[i].name = meta->names[i];
            o->members[i].type = meta->types[i];
        }
        ReadValues(o->members.size(), [&](size_t i) -> NrbfValue& { return o->members[i].value; },
                   [&](size_t i) -> const NrbfType& { return o->members[i].type; }, depth);
    }

    // Fills count slots in order, for members and array elements alike; slot and typeOf map an
    // index to its place and its declared type. Primitive slots are read inline, while others take
    // a record, and one null record may cover several slots.
    template <class SlotFn, class TypeFn>
    void ReadValues(size_t count, SlotFn slot, TypeFn typeOf, int depth) {
        size_t i = 0;
        while (i < count && m_ok) {
            const NrbfType& ty = typeOf(i);
            if (ty.binary == NrbfBinaryType::Primitive) {
                slot(i++) = ReadPrimitive(ty.primitive);
                continue;
            }
            size_t nulls = 0;
            NrbfValue v = ReadValueRecord(depth, nulls);
            if (!m_ok) return;
            if (nulls) {
                // With 5 slots and i = 3 there are 2 left, so a run of 3 is refused and i cannot
                // pass count.
                if (nulls > count - i) {
                    Fail("null run longer than the values left");
                    return;
                }
                i += nulls;  // slots start out null
                continue;
            }
            slot(i++) = std::move(v);
        }
    }

    // One record standing for a value. A run of nulls sets `nulls` to its length.
    NrbfValue ReadValueRecord(int depth, size_t& nulls) {
        // Loops because library records may stand in front of the value; they are stored and the
        // next record is tried.
        for (;;) {
            const uint8_t t = U8();
            if (!m_ok) return {};
            switch (static_cast<NrbfRecordType>(t)) {
                case NrbfRecordType::BinaryLibrary:
                    ReadLibrary();
                    if (!m_ok) return {};
                    continue;
                case NrbfRecordType::ObjectNull:
                    nulls = 1;
                    return {};
                case NrbfRecordType::ObjectNullMultiple256:
                    nulls = U8();
                    // Zero must fail, because ReadValues takes nulls == 0 to mean that a value was
                    // returned.
                    if (m_ok && nulls == 0) Fail("empty null run");
                    return {};
                case NrbfRecordType::ObjectNullMultiple: {
                    const int32_t n = I32();
                    if (m_ok && n <= 0) Fail("empty null run");
                    nulls = n > 0 ? static_cast<size_t>(n) : 0;
                    return {};
                }
                // The target may not have been read yet, so its id waits in bits until Resolve
                // replaces the value. Passing through uint32_t keeps negative ids intact: -3 is
                // held as FFFFFFFD and cast back to -3.
                case NrbfRecordType::MemberReference: {
                    NrbfValue v;
                    v.kind = kPendingRef;
                    v.bits = static_cast<uint32_t>(I32());
                    ++m_pendingRefs;
                    return v;
                }
                // A primitive in a slot not declared as primitive, so its type code travels with
                // it.
                case NrbfRecordType::MemberPrimitiveTyped: {
                    const uint8_t code = U8();
                    if (!m_ok || !ValidPrimitive(code)) return {};
                    return ReadPrimitive(static_cast<NrbfPrimitive>(code));
                }
                default: {
                    NrbfValue v;
                    if (!ReadNode(t, depth + 1, v)) Fail("unexpected record " + std::to_string(t) + " as a value");
                    return v;
                }
            }
        }
    }

    // Reads the four array records into one form. BinaryArray spells out shape, rank, lengths, any
    // lower bounds and the element type; the short records have one length, and a type that
    // follows from the record kind or from one primitive code.
    void ReadArray(NrbfRecordType t, int depth, NrbfValue& out) {
        const int32_t id = I32();
        NrbfType element;
        NrbfArrayShape shape = NrbfArrayShape::Single;
        std::vector<int32_t> lengths, lowerBounds;
        uint64_t count = 0;
        if (t == NrbfRecordType::BinaryArray) {
            const uint8_t s = U8();
            if (!m_ok) return;
            if (s > static_cast<uint8_t>(NrbfArrayShape::RectangularOffset)) {
                Fail("bad array shape");
                return;
            }
            shape = static_cast<NrbfArrayShape>(s);
            const int32_t rank = I32();
            // Each dimension has a 4-byte length, which ties the rank to the bytes left before the
            // loop starts.
            if (!CheckCount(rank, 4, "array rank")) return;
            if (rank == 0) {
                Fail("array of rank 0");
                return;
            }
            count = 1;
            for (int32_t r = 0; r < rank && m_ok; ++r) {
                const int32_t n = I32();
                // Only the sign is checked here; the size test needs the product of all lengths
                // and the element type.
                if (!CheckCount(n, 0, "array length")) return;
                lengths.push_back(n);
                count *= static_cast<uint64_t>(n);
                // The clamp keeps the product within 64 bits, as the next factor is below 2^31.
                // Lengths 65536, 65536 and 2 give 2^32, cut to 2^32 - 1, then doubled and cut
                // again.
                if (count > std::numeric_limits<uint32_t>::max()) count = std::numeric_limits<uint32_t>::max();
            }
            if (shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
                shape == NrbfArrayShape::RectangularOffset)
                for (int32_t r = 0; r < rank && m_ok; ++r) lowerBounds.push_back(I32());
            const uint8_t b = U8();
            if (!m_ok) return;
            if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                Fail("bad array element type");
                return;
            }
            element.binary = static_cast<NrbfBinaryType>(b);
            if (!ReadTypeInfo(element)) return;
        } else {
            const int32_t n = I32();
            if (!CheckCount(n, 0, "array length")) return;
            lengths.push_back(n);
            count = static_cast<uint64_t>(n);
            if (t == NrbfRecordType::ArraySinglePrimitive) {
                const uint8_t code = U8();
                if (!m_ok || !ValidPrimitive(code)) return;
                element = NrbfType::Primitive(static_cast<NrbfPrimitive>(code));
            } else {
                element = t == NrbfRecordType::ArraySingleString ? NrbfType::String() : NrbfType::Object();
            }
        }
        if (!m_ok) return;
        // Every element takes at least one byte (a primitive its width, a record its type byte).
        size_t minBytes = 1;
        if (element.binary == NrbfBinaryType::Primitive) minBytes = PrimitiveWidth(element.primitive);
        if (!CheckCount(static_cast<int64_t>(count), minBytes, "array length")) return;
        // Charged before the elements are allocated, so a count over the limit costs no memory.
        if (!TakeValues(static_cast<size_t>(count))) return;

        NrbfArray* a = m_graph.NewArray(element);
        a->shape = shape;
        a->lengths = std::move(lengths);
        a->lowerBounds = std::move(lowerBounds);
        a->elements.resize(static_cast<size_t>(count));
        out = NrbfValue::Of(a);
        if (!Register(id, out)) return;
        ReadValues(a->elements.size(), [&](size_t i) -> NrbfValue& { return a->elements[i]; },
                   [&](size_t) -> const NrbfType& { return a->element; }, depth);
    }

    // A lower bound for CheckCount, not an exact size: Char and Decimal vary in length and fall
    // under 1, together with the one-byte types.
    static size_t PrimitiveWidth(NrbfPrimitive p) {
        switch (p) {
            case NrbfPrimitive::Int16:
            case NrbfPrimitive::UInt16: return 2;
            case NrbfPrimitive::Int32:
            case NrbfPrimitive::UInt32:
            case NrbfPrimitive::Single: return 4;
            case NrbfPrimitive::Int64:
            case NrbfPrimitive::UInt64:
            case NrbfPrimitive::Double:
            case NrbfPrimitive::TimeSpan:
            case NrbfPrimitive::DateTime: return 8;
            default: return 1;
        }
    }

    // Replaces a placeholder by the node it names. Objects and arrays are copied as pointers, so
    // shared and cyclic references meet at one node. A string's text is duplicated, so its size is
    // taken from the budget: 1000 references to a 500-byte string cost 500000 bytes.
    bool Resolve(NrbfValue& v) {
        if (v.kind != kPendingRef) return true;
        auto it = m_nodes.find(static_cast<int32_t>(static_cast<uint32_t>(v.bits)));
        if (it == m_nodes.end()) return Fail("reference to a missing record");
        if (it->second.kind == NrbfValue::Kind::String) {
            if (it->second.text.size() > m_stringBudget) return Fail("shared strings expand too far");
            m_stringBudget -= it->second.text.size();
        }
        v = it->second;
        return true;
    }

    // Runs after the whole stream is read, as references may point forward. Placeholders sit only
    // in members and elements, so walking both deques reaches them all.
    bool ResolveAll() {
        if (!m_pendingRefs) return true;
        for (NrbfObject& o : m_graph.objects())
            for (NrbfMember& m : o.members)
                if (!Resolve(m.value)) return false;
        for (NrbfArray& a : m_graph.arrays())
            for (NrbfValue& e : a.elements)
                if (!Resolve(e)) return false;
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
    std::string m_error;
    NrbfGraph& m_graph;
    NrbfReader::Limits m_limits;
    size_t m_values = 0;
    size_t m_pendingRefs = 0;
    size_t m_stringBudget = 0;
    std::unordered_map<int32_t, std::string> m_libraries;
    // Keyed by the object id of the class record that declared the layout.
    std::unordered_map<int32_t, std::shared_ptr<ClassMetadata>> m_metadata;
    // Strings, objects and arrays by id, the lookup table for Resolve and for the root.
    std::unordered_map<int32_t, NrbfValue> m_nodes;
};

}  // namespace

bool NrbfReader::Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error) {
    return Read(bytes, out, error, Limits{});
}

// The graph is emptied first because Run adds to what it is given, and again on failure so that no
// placeholder or partial data gets out. error is left alone on success.
bool NrbfReader::Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error, const Limits& limits) {
    out = NrbfGraph{};
    Reader r(bytes, out, limits);
    if (r.Run()) return true;
    error = r.error();
    out = NrbfGraph{};
    return false;
}

}  // namespace engine
