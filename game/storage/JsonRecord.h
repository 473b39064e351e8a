/*
 * Converts records to JSON and back, driven by each record's own Describe, which hands its members
 * by name to a visitor. Writer encodes each member into an object, and Reader looks each one up
 * and decodes it in place. Encode and Decode choose a form by the member's type at compile time
 * and recurse through lists and nested records. One description thus serves both directions, and
 * renaming a field there cuts it off from values already stored under the old name.
 */
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/NrbfBinding.h"

namespace game {

// The stored JSON form of a described record: one object, its fields in declaration order,
// integers in decimal, floats as their shortest decimal, booleans, strings, nested records as
// objects and lists as arrays. Maps are never described, so they are never written.
class JsonRecord {
public:
    template <engine::DescribedRecord T>
    static engine::Json ToValue(const T& record) {
        // Starts as an object so that a record without members is written as {} and not as null.
        engine::Json j = engine::Json::object();
        Writer w{j};
        const_cast<T&>(record).Describe(w);  // Describe only reads through this visitor
        return j;
    }

    template <engine::DescribedRecord T>
    static std::string ToJson(const T& record) {
        return engine::ToJsonText(ToValue(record));
    }

    // Nothing for empty text, text that is not JSON, or JSON that does not fit the record (a
    // member of the wrong kind). Members that are missing keep their defaults.
    template <engine::DescribedRecord T>
    static std::optional<T> FromJson(const std::string& text) {
        auto j = engine::ParseJson(text);
        if (!j) return std::nullopt;
        // Decoding starts from a default record, which is how missing members keep their defaults.
        // On failure this local is dropped, so callers never see a half-read record.
        T record{};
        if (!FromValue(*j, record)) return std::nullopt;
        return record;
    }

    // On failure `out` may already hold the members read before the bad one, so use it only when
    // this returns true.
    template <engine::DescribedRecord T>
    static bool FromValue(const engine::Json& j, T& out) {
        if (!j.is_object()) return false;
        Reader r{j, true};
        out.Describe(r);
        return r.ok;
    }

    // A float as the JSON number that prints as its shortest round-trip decimal (0.3f as 0.3,
    // not 0.30000001192092896).
    static double FloatForJson(float f) {
        // Room for the shortest form of a float and the terminator, which to_chars does not add
        // but strtod needs.
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, f);
        *res.ptr = '\0';
        return std::strtod(buf, nullptr);
    }

private:
    template <class U>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {
        using Element = U;
    };

    template <class U>
    static engine::Json Encode(const U& v) {
        // The order of tests matters: bool is also an integral type, and float must be caught
        // before the general floating-point case to get its short decimal.
        if constexpr (std::is_same_v<U, bool>) return engine::Json(v);
        else if constexpr (std::is_same_v<U, float>) return engine::Json(FloatForJson(v));
        else if constexpr (std::is_floating_point_v<U>) return engine::Json(static_cast<double>(v));
        else if constexpr (std::is_integral_v<U>) return engine::Json(v);
        else if constexpr (std::is_same_v<U, std::string>) return engine::Json(v);
        else if constexpr (engine::DescribedRecord<U>) return ToValue(v);
        else if constexpr (IsVector<U>::value) {
            engine::Json a = engine::Json::array();
            // Naming the element type makes a vector<bool> encode as bool even where iteration
            // yields a proxy.
            for (const auto& e : v) a.push_back(Encode<typename IsVector<U>::Element>(e));
            return a;
        } else {
            static_assert(sizeof(U) == 0, "field type has no JSON form");
        }
    }

    template <class U>
    static bool Decode(const engine::Json& j, U& out) {
        if constexpr (std::is_same_v<U, bool>) {
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_floating_point_v<U>) {
            // Whole numbers are accepted too, so a float written as 2 reads back.
            if (!j.is_number()) return false;
            out = static_cast<U>(j.get<double>());
            return true;
        } else if constexpr (std::is_integral_v<U>) {
            // Range is checked before narrowing: 3000000000 for an int field exceeds 2147483647
            // and is refused instead of wrapping.
            if (j.is_number_unsigned()) {
                const uint64_t v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<U>::max())) return false;
                out = static_cast<U>(v);
                return true;
            }
            // Reached by negative integers and by positive ones held as signed; 1.0 is a float and
            // fails. The upper bound is compared as unsigned because the maximum of a 64-bit
            // unsigned type does not fit int64_t.
            if (!j.is_number_integer()) return false;
            const int64_t v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
                return false;
            out = static_cast<U>(v);
            return true;
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        } else if constexpr (engine::DescribedRecord<U>) {
            // Resets the nested record, so members missing from the JSON get its type's defaults
            // rather than earlier contents.
            out = U{};
            return FromValue(j, out);
        } else if constexpr (IsVector<U>::value) {
            if (!j.is_array()) return false;
            // The stored list replaces the present contents, and one bad element fails the whole
            // list.
            out.clear();
            out.reserve(j.size());
            for (const auto& e : j) {
                typename IsVector<U>::Element item{};
                if (!Decode(e, item)) return false;
                out.push_back(std::move(item));
            }
            return true;
        } else {
            static_assert(sizeof(U) == 0, "field type has no JSON form");
        }
    }

    struct Writer {
        engine::Json& j;
        template <class U>
        void Field(const char* name, U& field) {
            j[name] = Encode(field);
        }
    };
    // `ok` is sticky: after the first mismatch the remaining members are skipped. A missing member
    // is no mismatch.
    struct Reader {
        const engine::Json& j;
        bool ok;
        template <class U>
        void Field(const char* name, U& field) {
            if (!ok) return;
            auto it = j.find(name);
            if (it == j.end()) return;
            ok = Decode(*it, field);
        }
    };
};

}  // namespace game
