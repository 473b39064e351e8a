/*
 * Builds and reads the in-memory form of an object graph: tagged values, objects with named
 * members, and arrays. The value factories store a number in one 64-bit field, widened or as a bit
 * pattern, and the accessors turn it back. NrbfGraph creates objects and arrays in deques and
 * hands out raw pointers, which values then hold as plain references.
 */
#include "engine/io/NrbfGraph.h"

#include <cstring>

namespace engine {

bool NrbfIsValuePrimitive(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::Char:
        case NrbfPrimitive::Decimal:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::SByte:
        case NrbfPrimitive::Single:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
        case NrbfPrimitive::UInt16:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::UInt64:
            return true;
        // Catches Null and String, and also bytes cast to the enum that match no code, such as 4,
        // so the reader can test raw input with this function.
        default:
            return false;
    }
}

namespace {
NrbfValue Prim(NrbfPrimitive p, uint64_t bits) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = p;
    v.bits = bits;
    return v;
}
}  // namespace

NrbfValue NrbfValue::Bool(bool b) { return Prim(NrbfPrimitive::Boolean, b ? 1 : 0); }
NrbfValue NrbfValue::Byte(uint8_t x) { return Prim(NrbfPrimitive::Byte, x); }
// Widening through int64_t extends the sign: -1 becomes 64 one bits, which AsInt64 reads back as
// -1.
NrbfValue NrbfValue::SByte(int8_t x) { return Prim(NrbfPrimitive::SByte, static_cast<uint64_t>(int64_t{x})); }
NrbfValue NrbfValue::Int16(int16_t x) { return Prim(NrbfPrimitive::Int16, static_cast<uint64_t>(int64_t{x})); }
NrbfValue NrbfValue::UInt16(uint16_t x) { return Prim(NrbfPrimitive::UInt16, x); }
NrbfValue NrbfValue::Int32(int32_t x) { return Prim(NrbfPrimitive::Int32, static_cast<uint64_t>(int64_t{x})); }
NrbfValue NrbfValue::UInt32(uint32_t x) { return Prim(NrbfPrimitive::UInt32, x); }
NrbfValue NrbfValue::Int64(int64_t x) { return Prim(NrbfPrimitive::Int64, static_cast<uint64_t>(x)); }
NrbfValue NrbfValue::UInt64(uint64_t x) { return Prim(NrbfPrimitive::UInt64, x); }
NrbfValue NrbfValue::Single(float x) {
    uint32_t b;
    std::memcpy(&b, &x, 4);
    return Prim(NrbfPrimitive::Single, b);
}
NrbfValue NrbfValue::Double(double x) {
    uint64_t b;
    std::memcpy(&b, &x, 8);
    return Prim(NrbfPrimitive::Double, b);
}
NrbfValue NrbfValue::String(std::string s) {
    NrbfValue v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
}
NrbfValue NrbfValue::Of(NrbfObject* o) {
    NrbfValue v;
    // A null pointer gives a Null value, so a value of kind Object made here has a target.
    if (o) {
        v.kind = Kind::Object;
        v.object = o;
    }
    return v;
}
NrbfValue NrbfValue::Of(NrbfArray* a) {
    NrbfValue v;
    if (a) {
        v.kind = Kind::Array;
        v.array = a;
    }
    return v;
}

float NrbfValue::AsSingle() const {
    // Converts when the value was stored as a Double, since its 64 bits cannot be read as a float
    // pattern. AsDouble does the reverse for Single, and as each tests for the other type the
    // calls cannot loop.
    if (primitive == NrbfPrimitive::Double) return static_cast<float>(AsDouble());
    const uint32_t b = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

double NrbfValue::AsDouble() const {
    if (primitive == NrbfPrimitive::Single) return AsSingle();
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

const NrbfMember* NrbfObject::Find(std::string_view name) const {
    // Linear search; with duplicate names the first member wins. The pointer can dangle once Add
    // grows the vector.
    for (const NrbfMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// The returned reference holds until the next Add, which may move the members.
NrbfMember& NrbfObject::Add(std::string name, NrbfType type, NrbfValue value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
    return members.back();
}

NrbfObject* NrbfGraph::NewObject(std::string className, std::string library) {
    // Appending to a deque leaves its existing elements in place, so pointers given out earlier
    // stay valid.
    m_objects.push_back({std::move(className), std::move(library), {}});
    return &m_objects.back();
}

// Lengths and elements start empty; the caller fills both, and the writer refuses an array without
// lengths.
NrbfArray* NrbfGraph::NewArray(NrbfType element) {
    NrbfArray a;
    a.element = std::move(element);
    m_arrays.push_back(std::move(a));
    return &m_arrays.back();
}

}  // namespace engine
