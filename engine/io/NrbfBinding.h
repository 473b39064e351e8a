/*
 * Converts described records to an object graph and back, driven by each record's Describe method.
 * Describe calls Field on a visitor once per member, and the visitor decides what happens:
 * GraphBuilder's adds the member's type and value to an object, GraphReader's looks the member up
 * by name and fills it. Both pick the conversion at compile time from the C++ field type and
 * recurse through nested records and vectors. NrbfBinding is the entry point that starts either
 * walk at the root.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/NrbfGraph.h"

namespace engine {

// A record describes its fields once, in declaration order, and every serializer (binary, JSON)
// walks that list:
//
//   struct PoolDataAsset {
//       static constexpr const char* NrbfTypeName = "PoolDataAsset";
//       float MaxImpulse = 60;
//       template <class V> void Describe(V& v) { v.Field("MaxImpulse", MaxImpulse); }
//   };
struct DescribeProbe {
    // Accepts any field and does nothing; it lets the concept below ask whether Describe compiles
    // with a visitor.
    template <class U>
    void Field(const char*, U&) {}
};

// Default construction is required because the reader starts from a default record and overwrites
// the members it finds.
template <class T>
concept DescribedRecord = std::is_default_constructible_v<T> && requires(T& t, DescribeProbe& p) { t.Describe(p); };

// Adds the type name, which the builder writes as the class name and the reader compares.
template <class T>
concept NrbfRecord = DescribedRecord<T> && requires { { T::NrbfTypeName } -> std::convertible_to<const char*>; };

namespace nrbf_detail {

template <class U>
struct IsVector : std::false_type {};
// Element exists only in this specialization, so code may name it only once the type is known to
// be a vector.
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};

// Matches exact types, with Null standing for "not a primitive". Strings, records and vectors
// therefore fall through to the other branches of the builder and reader.
template <class U>
constexpr NrbfPrimitive PrimitiveOf() {
    if constexpr (std::is_same_v<U, bool>) return NrbfPrimitive::Boolean;
    else if constexpr (std::is_same_v<U, uint8_t>) return NrbfPrimitive::Byte;
    else if constexpr (std::is_same_v<U, int8_t>) return NrbfPrimitive::SByte;
    else if constexpr (std::is_same_v<U, int16_t>) return NrbfPrimitive::Int16;
    else if constexpr (std::is_same_v<U, uint16_t>) return NrbfPrimitive::UInt16;
    else if constexpr (std::is_same_v<U, int32_t>) return NrbfPrimitive::Int32;
    else if constexpr (std::is_same_v<U, uint32_t>) return NrbfPrimitive::UInt32;
    else if constexpr (std::is_same_v<U, int64_t>) return NrbfPrimitive::Int64;
    else if constexpr (std::is_same_v<U, uint64_t>) return NrbfPrimitive::UInt64;
    else if constexpr (std::is_same_v<U, float>) return NrbfPrimitive::Single;
    else if constexpr (std::is_same_v<U, double>) return NrbfPrimitive::Double;
    else return NrbfPrimitive::Null;
}

template <class U>
constexpr bool IsPrimitive = PrimitiveOf<U>() != NrbfPrimitive::Null;

template <class U>
NrbfValue PrimitiveValue(U v) {
    constexpr NrbfPrimitive p = PrimitiveOf<U>();
    if constexpr (p == NrbfPrimitive::Boolean) return NrbfValue::Bool(v);
    else if constexpr (p == NrbfPrimitive::Single) return NrbfValue::Single(v);
    else if constexpr (p == NrbfPrimitive::Double) return NrbfValue::Double(v);
    else if constexpr (std::is_signed_v<U>) {
        // Small integers go through the 64-bit factory and are then retagged: an int16_t is built
        // as Int64 and marked Int16. Without the retag the reader would reject the value, as it
        // compares the tag with the field type.
        NrbfValue r = NrbfValue::Int64(v);
        r.primitive = p;
        return r;
    } else {
        NrbfValue r = NrbfValue::UInt64(v);
        r.primitive = p;
        return r;
    }
}

// Expects the tag to have been checked by GraphReader::Read; the integer cast merely narrows the
// stored bits to the field's width.
template <class U>
U PrimitiveFrom(const NrbfValue& v) {
    if constexpr (std::is_same_v<U, bool>) return v.AsBool();
    else if constexpr (std::is_same_v<U, float>) return v.AsSingle();
    else if constexpr (std::is_same_v<U, double>) return v.AsDouble();
    else return static_cast<U>(v.bits);
}

// Builds the graph of a record.
class GraphBuilder {
public:
    // Keeps references to both arguments, so the graph and the library string must outlive the
    // builder.
    GraphBuilder(NrbfGraph& graph, const std::string& library) : m_graph(graph), m_library(library) {}

    // Creates the object in the graph, then lets Describe add its members in declaration order.
    // Nested records come back here through ValueOf.
    template <NrbfRecord R>
    NrbfObject* Build(const R& record) {
        NrbfObject* o = m_graph.NewObject(R::NrbfTypeName, m_library);
        Fields f{*this, *o};
        const_cast<R&>(record).Describe(f);  // Describe only reads through this visitor
        return o;
    }

    // Depends on the static type alone, so an empty vector or string gets the same member type as
    // a filled one.
    template <class U>
    NrbfType TypeOf() const {
        if constexpr (IsPrimitive<U>) return NrbfType::Primitive(PrimitiveOf<U>());
        else if constexpr (std::is_same_v<U, std::string>) return NrbfType::String();
        else if constexpr (NrbfRecord<U>) return NrbfType::Class(U::NrbfTypeName, m_library);
        else if constexpr (IsVector<U>::value) {
            using E = typename IsVector<U>::Element;
            if constexpr (IsPrimitive<E>) return NrbfType::PrimitiveArray(PrimitiveOf<E>());
            else if constexpr (std::is_same_v<E, std::string>) return NrbfType::StringArray();
            else {
                static_assert(NrbfRecord<E>, "vector elements must be primitives, strings or records");
                // A vector of PoolDataAsset is declared as class "PoolDataAsset[]", while the
                // array made in ValueOf carries the plain element name.
                return NrbfType::Class(std::string(E::NrbfTypeName) + "[]", m_library);
            }
        } else {
            // The condition depends on U, so it fails only when this branch is chosen for an
            // unsupported type, not whenever the template is parsed.
            static_assert(sizeof(U) == 0, "field type has no binary form");
        }
    }

    template <class U>
    NrbfValue ValueOf(const U& field) {
        if constexpr (IsPrimitive<U>) return PrimitiveValue(field);
        else if constexpr (std::is_same_v<U, std::string>) return NrbfValue::String(field);
        else if constexpr (NrbfRecord<U>) return NrbfValue::Of(Build(field));
        else {
            using E = typename IsVector<U>::Element;
            NrbfType element;
            if constexpr (NrbfRecord<E>) element = NrbfType::Class(E::NrbfTypeName, m_library);
            else element = TypeOf<E>();
            NrbfArray* a = m_graph.NewArray(element);
            // A vector becomes an array of one dimension: three elements give lengths {3}. The
            // reader refuses arrays with any other number of dimensions.
            a->lengths = {static_cast<int32_t>(field.size())};
            a->elements.reserve(field.size());
            for (const E& e : field) a->elements.push_back(ValueOf(e));
            return NrbfValue::Of(a);
        }
    }

private:
    struct Fields {
        GraphBuilder& b;
        NrbfObject& o;
        template <class U>
        void Field(const char* name, U& field) {
            o.Add(name, b.TypeOf<U>(), b.ValueOf(field));
        }
    };
    NrbfGraph& m_graph;
    const std::string& m_library;
};

// Fills a record from a graph. Members are matched by name; a missing member keeps its default;
// a member of the wrong kind fails the whole read.
class GraphReader {
public:
    explicit GraphReader(std::string& error) : m_error(error) {}

    // The class name must match exactly. On failure the record may be partly filled, which is why
    // FromGraph reads into a temporary.
    template <NrbfRecord R>
    bool Fill(const NrbfObject& o, R& record, int depth) {
        // The root is depth 0, and 64 is the last depth accepted. Without the limit, an object
        // that contains itself through a list would recurse without end. A list of records uses
        // two levels, one for the element and one for the record in it.
        if (depth > 64) return Fail("records nested too deeply");
        if (o.className != R::NrbfTypeName) return Fail("expected " + std::string(R::NrbfTypeName) + ", found " + o.className);
        Fields f{*this, o, depth, true};
        record.Describe(f);
        return f.ok;
    }

    template <class U>
    bool Read(const NrbfValue& v, U& out, int depth) {
        if constexpr (IsPrimitive<U>) {
            // The tag must be the field's own type; an Int64 value is refused for an int32_t field
            // even if the number would fit.
            if (!v.Is(PrimitiveOf<U>())) return Fail("a member holds a value of another type");
            out = PrimitiveFrom<U>(v);
            return true;
        } else if constexpr (std::is_same_v<U, std::string>) {
            // A null reference is accepted for strings, records and lists, and gives an empty
            // string, a default record or an empty list.
            if (v.IsNull()) {
                out.clear();
                return true;
            }
            if (v.kind != NrbfValue::Kind::String) return Fail("a string member holds something else");
            out = v.text;
            return true;
        } else if constexpr (NrbfRecord<U>) {
            if (v.IsNull()) {
                out = U{};
                return true;
            }
            if (v.kind != NrbfValue::Kind::Object) return Fail("a record member holds something else");
            // Starts from the nested type's own defaults, so members absent from the graph do not
            // keep values the enclosing record had set.
            out = U{};
            return Fill(*v.object, out, depth + 1);
        } else {
            using E = typename IsVector<U>::Element;
            out.clear();
            if (v.IsNull()) return true;
            if (v.kind != NrbfValue::Kind::Array || v.array->lengths.size() != 1)
                return Fail("a list member holds something else");
            out.reserve(v.array->elements.size());
            for (const NrbfValue& e : v.array->elements) {
                E item{};
                if (!Read(e, item, depth + 1)) return false;
                out.push_back(std::move(item));
            }
            return true;
        }
    }

private:
    struct Fields {
        GraphReader& r;
        const NrbfObject& o;
        int depth;
        bool ok;
        template <class U>
        void Field(const char* name, U& field) {
            // After the first failure the remaining fields are skipped, because Describe itself
            // has no way to stop early.
            if (!ok) return;
            if (const NrbfMember* m = o.Find(name)) ok = r.Read(m->value, field, depth);
        }
    };
    bool Fail(const std::string& why) {
        // Keeps the first message, since the outer levels merely pass the failure on.
        if (m_error.empty()) m_error = why;
        return false;
    }
    std::string& m_error;
};

}  // namespace nrbf_detail

// Record <-> graph for described records.
class NrbfBinding {
public:
    template <NrbfRecord T>
    static NrbfGraph ToGraph(const T& record, const std::string& library) {
        NrbfGraph g;
        nrbf_detail::GraphBuilder b(g, library);
        g.root = NrbfValue::Of(b.Build(record));
        return g;
    }

    // False with a message when the root is not a T or a member does not fit.
    template <NrbfRecord T>
    static bool FromGraph(const NrbfGraph& graph, T& out, std::string& error) {
        if (graph.root.kind != NrbfValue::Kind::Object) {
            error = std::string("the root is not a ") + T::NrbfTypeName;
            return false;
        }
        // Filled separately and moved out at the end, so a failed read leaves the caller's record
        // untouched.
        T record{};
        nrbf_detail::GraphReader r(error);
        if (!r.Fill(*graph.root.object, record, 0)) return false;
        out = std::move(record);
        return true;
    }
};

}  // namespace engine
