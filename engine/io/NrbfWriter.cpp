/*
 * Serializes the graph reachable from a root value into a byte vector. Run writes the header,
 * gives the root id 1 and then works through a queue: WriteObject and WriteArray emit one
 * top-level record each, and IdOf queues the objects and arrays they refer to. Children are
 * written as references and not inline, so deep graphs need no recursion and cyclic ones come to
 * an end. Library records must be out before the record that names them. The first error is kept,
 * and Write then discards the output.
 */
#include "engine/io/NrbfWriter.h"

#include <deque>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// Keys its tables by addresses in the graph and keeps pointers to its objects, so the graph must
// not change while Run works.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : m_out(out) {}

    bool Run(const NrbfValue& root) {
        if (root.kind != NrbfValue::Kind::Object && root.kind != NrbfValue::Kind::Array &&
            root.kind != NrbfValue::Kind::String)
            return Fail("the root must be an object, an array or a string");
        U8(NrbfRecordType::SerializedStreamHeader);
        I32(1);   // root id: the root is the first record written
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version
        if (root.kind == NrbfValue::Kind::String) {
            WriteString(root.text);
        } else {
            // Must be the first call that takes an id, so that the root gets the 1 announced in
            // the header. Libraries draw from the same counter later.
            IdOf(root);
            while (!m_queue.empty() && m_error.empty()) {
                // Copied before the pop destroys the entry; writing the node may then push new
                // entries.
                Pending p = m_queue.front();
                m_queue.pop_front();
                if (p.object) WriteObject(*p.object, p.id);
                else WriteArray(*p.array, p.id);
            }
        }
        U8(NrbfRecordType::MessageEnd);
        return m_error.empty();
    }

    const std::string& error() const { return m_error; }

private:
    struct Pending {
        const NrbfObject* object;
        const NrbfArray* array;
        int32_t id;
    };
    struct Metadata {
        int32_t objectId;
        const NrbfObject* shape;
    };

    // Records the first message but does not stop the caller, so some bytes may still be appended
    // after an error.
    bool Fail(const std::string& why) {
        if (m_error.empty()) m_error = why;
        return false;
    }

    void U8(uint8_t v) { m_out.push_back(v); }
    void U8(NrbfRecordType t) { m_out.push_back(static_cast<uint8_t>(t)); }
    // Writes the low bytes, lowest first. Sign-extended values are cut back to their width this
    // way: an Int16 of -2 becomes FE FF.
    void Raw(uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) m_out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    void Lps(const std::string& s) {
        NrbfWriter::AppendLength(m_out, static_cast<uint32_t>(s.size()));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }

    int32_t NewId() { return m_nextId++; }

    // The id of an object or array, queueing it to be written when first seen.
    int32_t IdOf(const NrbfValue& v) {
        // The address is the node's identity, so two equal but separate objects get separate ids.
        const void* key = v.object ? static_cast<const void*>(v.object) : static_cast<const void*>(v.array);
        auto it = m_ids.find(key);
        if (it != m_ids.end()) return it->second;
        const int32_t id = NewId();
        // The id is stored before the node is written, so a cycle leading back to it finds the id
        // and does not queue it again.
        m_ids.emplace(key, id);
        m_queue.push_back({v.object, v.array, id});
        return id;
    }

    // Emits a BinaryLibrary record the first time a name is seen. As the bytes go out at once, a
    // call in the middle of another record would split that record.
    int32_t LibraryId(const std::string& name) {
        auto it = m_libraries.find(name);
        if (it != m_libraries.end()) return it->second;
        const int32_t id = NewId();
        m_libraries.emplace(name, id);
        U8(NrbfRecordType::BinaryLibrary);
        I32(id);
        Lps(name);
        return id;
    }

    // Called ahead of the record for each declared type in it, so that WriteAdditionalInfo finds
    // the library id ready.
    void EnsureLibraries(const NrbfType& t) {
        if (t.binary == NrbfBinaryType::Class) LibraryId(t.library);
    }

    // Strings are not shared: each occurrence is written in full under a new id.
    void WriteString(const std::string& s) {
        U8(NrbfRecordType::BinaryObjectString);
        I32(NewId());
        Lps(s);
    }

    void WritePrimitive(const NrbfValue& v, NrbfPrimitive p) {
        // The value must have exactly the declared type, with no conversion. The reader takes the
        // type from the declaration alone, so a value of another width would shift everything
        // after it.
        if (!v.Is(p)) {
            Fail("a primitive member holds no value of its type");
            return;
        }
        switch (p) {
            case NrbfPrimitive::Boolean:
            case NrbfPrimitive::Byte:
            case NrbfPrimitive::SByte:
                Raw(v.bits, 1);
                break;
            case NrbfPrimitive::Int16:
            case NrbfPrimitive::UInt16:
                Raw(v.bits, 2);
                break;
            case NrbfPrimitive::Int32:
            case NrbfPrimitive::UInt32:
            case NrbfPrimitive::Single:
                Raw(v.bits, 4);
                break;
            case NrbfPrimitive::Int64:
            case NrbfPrimitive::UInt64:
            case NrbfPrimitive::Double:
            case NrbfPrimitive::TimeSpan:
            case NrbfPrimitive::DateTime:
                Raw(v.bits, 8);
                break;
            case NrbfPrimitive::Char:
                if (v.text.empty() || v.text.size() > 4) Fail("a Char holds no character");
                m_out.insert(m_out.end(), v.text.begin(), v.text.end());
                break;
            case NrbfPrimitive::Decimal:
                Lps(v.text);
                break;
            default:
                Fail("not a value primitive");
        }
    }

    // A member or element that is not an inline primitive: a record of its own.
    void WriteValueRecord(const NrbfValue& v) {
        switch (v.kind) {
            case NrbfValue::Kind::Null:
                // Nulls are written one by one and not merged into runs.
                U8(NrbfRecordType::ObjectNull);
                break;
            case NrbfValue::Kind::String:
                WriteString(v.text);
                break;
            case NrbfValue::Kind::Primitive:
                if (!NrbfIsValuePrimitive(v.primitive)) {
                    Fail("not a value primitive");
                    return;
                }
                // A primitive in a slot of another declared type carries its own code, since the
                // declaration does not give it.
                U8(NrbfRecordType::MemberPrimitiveTyped);
                U8(static_cast<uint8_t>(v.primitive));
                WritePrimitive(v, v.primitive);
                break;
            case NrbfValue::Kind::Object:
            case NrbfValue::Kind::Array:
                U8(NrbfRecordType::MemberReference);
                // IdOf writes nothing itself, so it can be called in the middle of a record; the
                // target follows later from the queue.
                I32(IdOf(v));
                break;
        }
    }

    // Counterpart of ReadTypeInfo in the reader; both must agree on which types carry extra data.
    void WriteAdditionalInfo(const NrbfType& t) {
        switch (t.binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!NrbfIsValuePrimitive(t.primitive)) Fail("a primitive type without a primitive code");
                U8(static_cast<uint8_t>(t.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                Lps(t.className);
                break;
            case NrbfBinaryType::Class:
                Lps(t.className);
                // at throws if the library is unknown, so EnsureLibraries must have run for this
                // type.
                I32(m_libraries.at(t.library));
                break;
            default:
                break;
        }
    }

    // Names, types and their order must all match, because ClassWithId repeats none of them and
    // values are read by position.
    static bool SameShape(const NrbfObject& a, const NrbfObject& b) {
        if (a.members.size() != b.members.size()) return false;
        for (size_t i = 0; i < a.members.size(); ++i)
            if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
        return true;
    }

    // Writes a full class record for the first object of a class, and a short ClassWithId for
    // later ones with the same members.
    void WriteObject(const NrbfObject& o, int32_t id) {
        const bool system = o.library.empty();
        // All libraries go out here, before the first byte of the class record.
        const int32_t lib = system ? 0 : LibraryId(o.library);
        for (const NrbfMember& m : o.members) EnsureLibraries(m.type);

        const auto key = std::make_pair(o.className, o.library);
        auto meta = m_metadata.find(key);
        if (meta != m_metadata.end() && SameShape(*meta->second.shape, o)) {
            U8(NrbfRecordType::ClassWithId);
            I32(id);
            I32(meta->second.objectId);
        } else {
            // Only the first layout of a class is remembered. An object with other members gets a
            // full record each time and leaves the entry as it was.
            if (meta == m_metadata.end()) m_metadata.emplace(key, Metadata{id, &o});
            U8(system ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
            I32(id);
            Lps(o.className);
            I32(static_cast<int32_t>(o.members.size()));
            for (const NrbfMember& m : o.members) Lps(m.name);
            for (const NrbfMember& m : o.members) U8(static_cast<uint8_t>(m.type.binary));
            for (const NrbfMember& m : o.members) WriteAdditionalInfo(m.type);
            if (!system) I32(lib);
        }
        for (const NrbfMember& m : o.members) {
            if (m.type.binary == NrbfBinaryType::Primitive) WritePrimitive(m.value, m.type.primitive);
            else WriteValueRecord(m.value);
        }
    }

    void WriteArray(const NrbfArray& a, int32_t id) {
        size_t count = 1;
        for (int32_t n : a.lengths) {
            if (n < 0) {
                Fail("a negative array length");
                return;
            }
            count *= static_cast<size_t>(n);
        }
        // The product of the lengths must equal the element count: lengths 2 and 3 need 6
        // elements. No lengths at all would give a product of 1, so that case is tested
        // separately.
        if (a.lengths.empty() || count != a.elements.size()) {
            Fail("array lengths do not match its elements");
            return;
        }
        const bool primitive = a.element.binary == NrbfBinaryType::Primitive;
        EnsureLibraries(a.element);
        // The short records have no room for a shape or a class name, so they serve only
        // one-dimensional arrays of primitives, strings or plain objects. The rest take a
        // BinaryArray.
        if (a.IsSingle() && (primitive || a.element.binary == NrbfBinaryType::String ||
                             a.element.binary == NrbfBinaryType::Object)) {
            U8(primitive ? NrbfRecordType::ArraySinglePrimitive
                         : a.element.binary == NrbfBinaryType::String ? NrbfRecordType::ArraySingleString
                                                                      : NrbfRecordType::ArraySingleObject);
            I32(id);
            I32(a.lengths[0]);
            if (primitive) WriteAdditionalInfo(a.element);
        } else {
            const bool offset = a.shape == NrbfArrayShape::SingleOffset || a.shape == NrbfArrayShape::JaggedOffset ||
                                a.shape == NrbfArrayShape::RectangularOffset;
            // The reader expects one lower bound per dimension for these shapes.
            if (offset && a.lowerBounds.size() != a.lengths.size()) {
                Fail("array lower bounds do not match its rank");
                return;
            }
            U8(NrbfRecordType::BinaryArray);
            I32(id);
            U8(static_cast<uint8_t>(a.shape));
            I32(static_cast<int32_t>(a.lengths.size()));
            for (int32_t n : a.lengths) I32(n);
            if (offset)
                for (int32_t b : a.lowerBounds) I32(b);
            U8(static_cast<uint8_t>(a.element.binary));
            WriteAdditionalInfo(a.element);
        }
        for (const NrbfValue& e : a.elements) {
            if (primitive) WritePrimitive(e, a.element.primitive);
            else WriteValueRecord(e);
        }
    }

    std::vector<uint8_t>& m_out;
    std::string m_error;
    int32_t m_nextId = 1;
    std::unordered_map<const void*, int32_t> m_ids;
    std::deque<Pending> m_queue;
    // By library name, so one record serves all classes and types that use it.
    std::map<std::string, int32_t> m_libraries;
    std::map<std::pair<std::string, std::string>, Metadata> m_metadata;
};

}  // namespace

// Writes 7 bits per byte, lowest first, with the top bit set while more follow: 300 gives AC 02.
// The test at the end of the loop lets a length of 0 still produce its one byte.
void NrbfWriter::AppendLength(std::vector<uint8_t>& out, uint32_t length) {
    do {
        uint8_t b = length & 0x7f;
        length >>= 7;
        if (length) b |= 0x80;
        out.push_back(b);
    } while (length);
}

// Replaces the contents of out and leaves it empty on failure. error is set only on failure.
bool NrbfWriter::Write(const NrbfValue& root, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    Writer w(out);
    if (w.Run(root)) return true;
    error = w.error();
    out.clear();
    return false;
}

}  // namespace engine
