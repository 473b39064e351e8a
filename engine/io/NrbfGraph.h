#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The binary object-graph format [MS-NRBF]: record and type codes as the format numbers them.
enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitive : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Values a primitive member can hold inline (Null and String are codes of the format, not values).
bool NrbfIsValuePrimitive(NrbfPrimitive p);

// The declared type of a member or of an array's elements.
struct NrbfType {
    NrbfBinaryType binary = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class

    static NrbfType Primitive(NrbfPrimitive p) { return {NrbfBinaryType::Primitive, p, {}, {}}; }
    static NrbfType String() { return {NrbfBinaryType::String, NrbfPrimitive::Null, {}, {}}; }
    static NrbfType Object() { return {NrbfBinaryType::Object, NrbfPrimitive::Null, {}, {}}; }
    static NrbfType SystemClass(std::string name) { return {NrbfBinaryType::SystemClass, NrbfPrimitive::Null, std::move(name), {}}; }
    static NrbfType Class(std::string name, std::string lib) {
        return {NrbfBinaryType::Class, NrbfPrimitive::Null, std::move(name), std::move(lib)};
    }
    static NrbfType PrimitiveArray(NrbfPrimitive p) { return {NrbfBinaryType::PrimitiveArray, p, {}, {}}; }
    static NrbfType StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitive::Null, {}, {}}; }
    static NrbfType ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitive::Null, {}, {}}; }
    bool operator==(const NrbfType&) const = default;
};

struct NrbfObject;
struct NrbfArray;

// One value of the graph. Objects and arrays are owned by the graph and referenced here, so shared
// and cyclic references are representable.
struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, String, Object, Array };
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::Null;
    // Integers sign- or zero-extended from their width; Single and Double as their bit patterns;
    // Boolean 0 or 1; DateTime and TimeSpan as their raw 64 bits.
    uint64_t bits = 0;
    std::string text;  // String, and the Char (UTF-8) and Decimal primitives
    NrbfObject* object = nullptr;
    NrbfArray* array = nullptr;

    static NrbfValue Null() { return {}; }
    static NrbfValue Bool(bool b);
    static NrbfValue Byte(uint8_t v);
    static NrbfValue SByte(int8_t v);
    static NrbfValue Int16(int16_t v);
    static NrbfValue UInt16(uint16_t v);
    static NrbfValue Int32(int32_t v);
    static NrbfValue UInt32(uint32_t v);
    static NrbfValue Int64(int64_t v);
    static NrbfValue UInt64(uint64_t v);
    static NrbfValue Single(float v);
    static NrbfValue Double(double v);
    static NrbfValue String(std::string s);
    static NrbfValue Of(NrbfObject* o);
    static NrbfValue Of(NrbfArray* a);

    bool IsNull() const { return kind == Kind::Null; }
    bool Is(NrbfPrimitive p) const { return kind == Kind::Primitive && primitive == p; }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    uint64_t AsUInt64() const { return bits; }
    bool AsBool() const { return bits != 0; }
    float AsSingle() const;
    double AsDouble() const;
};

struct NrbfMember {
    std::string name;
    NrbfType type;
    NrbfValue value;
};

struct NrbfObject {
    std::string className;
    std::string library;  // empty for system classes
    std::vector<NrbfMember> members;

    const NrbfMember* Find(std::string_view name) const;
    NrbfMember& Add(std::string name, NrbfType type, NrbfValue value);
};

struct NrbfArray {
    NrbfType element;
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::vector<int32_t> lengths;      // one per rank; a single array has one
    std::vector<int32_t> lowerBounds;  // only for the offset shapes
    std::vector<NrbfValue> elements;   // row-major

    bool IsSingle() const { return shape == NrbfArrayShape::Single && lengths.size() == 1; }
};

// Owns every object and array of one graph; pointers stay valid while the graph lives.
class NrbfGraph {
public:
    NrbfGraph() = default;
    NrbfGraph(NrbfGraph&&) = default;
    NrbfGraph& operator=(NrbfGraph&&) = default;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;

    NrbfObject* NewObject(std::string className, std::string library);
    NrbfArray* NewArray(NrbfType element);

    NrbfValue root;
    size_t objectCount() const { return m_objects.size(); }
    size_t arrayCount() const { return m_arrays.size(); }
    std::deque<NrbfObject>& objects() { return m_objects; }
    std::deque<NrbfArray>& arrays() { return m_arrays; }

private:
    std::deque<NrbfObject> m_objects;
    std::deque<NrbfArray> m_arrays;
};

}  // namespace engine
