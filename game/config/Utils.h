/*
 * Declares the table loader and text helpers, and defines those that are templates. LoadXMLText
 * turns one XML table into records: XMLParser gives the rows keyed by id, and the fields that T
 * lists assign their texts to a fresh record for each row. GetValue picks the conversion at
 * compile time from the target type and calls itself for the items of lists and maps, leaving the
 * actual number parsing to the plain functions. ToText, PackList and PackMap go the other way,
 * from values to text. The class holds only constants, so its functions can be called in any
 * order.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Math.h"
#include "game/core/OrderedMap.h"
#include "game/config/XMLParser.h"

namespace game {

namespace utils_detail {
// Selects the vector branch of GetValue and TypeName, for any element type and allocator.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// True for the three map types that GetValue can fill. A further map type needs a specialization
// here, key_type and mapped_type members, and an Add or emplace that PutEntry can call.
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V, class H>
struct IsMap<OrderedMap<K, V, H>> : std::true_type {};

// Uses Add where the map has one and emplace otherwise. Keys that differ as text can be equal once
// converted: "1:a,01:b" read into a std::map<int, std::string> gives key 1 twice, and emplace
// keeps "a". The caller is not told.
template <class M, class K, class V>
void PutEntry(M& m, K&& k, V&& v) {
    if constexpr (requires { m.Add(k, v); }) m.Add(k, std::forward<V>(v));
    else m.emplace(std::forward<K>(k), std::forward<V>(v));
}
}  // namespace utils_detail

// Loading and value parsing for the "Cfg/" tables, and the small text helpers around them.
class Utils {
public:
    // List items and map entries are both split at a comma, so GetValue cannot read a list inside
    // a map: "1:2,3" splits into "1:2" and "3", and the second is skipped with a warning.
    static constexpr const char* LIST_SPRITER = ",";
    static constexpr const char* KEY_VALUE_SPRITER = ":";
    static constexpr const char* MAP_SPRITER = ",";
    // ParseColor builds both the opening and the closing tag from this name.
    static constexpr const char* COLOR_TAG = "color";

    // One T per row of the table at the resource path; T lists its columns in T::Fields().
    template <class T>
    static std::vector<T> LoadXML(const std::string& path) {
        return LoadXMLText<T>(LoadXMLContent(path));
    }
    static std::string LoadXMLContent(const std::string& path) { return LoadResource(path); }
    // Never throws: a document that fails gives the rows built so far (none) and a log line.
    template <class T>
    static std::vector<T> LoadXMLText(const std::string& text);

    static std::string LoadResource(const std::string& path);
    static std::string LoadFile(const std::string& filePath);
    static std::optional<std::vector<unsigned char>> LoadByteFile(const std::string& filePath);

    // Converts a field text to the type of `out`; false (and `out` untouched) when it does not
    // convert. Integers are read as numbers and rounded halves-to-even; bools take 0, 1, true,
    // false; enums their number; lists and maps their items by the same rules.
    template <class T>
    static bool GetValue(const std::string& text, T& out);

    static bool ParseVector3(const std::string& text, engine::Vector3& out);
    // Four numbers in the order x, y, z, w.
    static bool ParseQuaternion(const std::string& text, engine::Quaternion& out);
    static std::vector<std::string> ParseList(const std::string& text, const std::string& separator = LIST_SPRITER);
    static OrderedMap<std::string, std::string> ParseMap(const std::string& text,
                                                          const std::string& keyValueSeparator = KEY_VALUE_SPRITER,
                                                          const std::string& entrySeparator = MAP_SPRITER);
    template <class C>
    static std::string PackList(const C& list, const std::string& separator = LIST_SPRITER);
    template <class C>
    static std::string PackMap(const C& pairs, const std::string& keyValueSeparator = KEY_VALUE_SPRITER,
                               const std::string& entrySeparator = MAP_SPRITER);

    // The value named (or numbered) by the text; `defaultValue` when nothing matches.
    template <class E>
    static E ToEnum(const std::string& text, E defaultValue, bool ignoreCase,
                    const std::vector<std::pair<std::string, E>>& names);

    static std::string GetFileName(const std::string& path, const std::string& separator = "/");
    static std::string GetFilePathWithoutExtention(const std::string& name);
    static std::string GetFileNameWithoutExtention(const std::string& path, const std::string& separator = "/");
    static std::string GetDirectoryName(const std::string& path);
    static std::string PathNormalize(const std::string& text);
    static std::string ReplaceFirst(const std::string& input, const std::string& oldValue, const std::string& newValue,
                                    size_t start = 0);
    static std::string FormatMD5(const std::vector<unsigned char>& bytes);

    // Breaks the text into lines of about `lineLength` characters (digits count half); colour
    // markup "[color #rrggbb]" ... "[/color]" is kept whole and takes no room.
    static std::string WrapText(const std::string& text, int lineLength);
    // Length in bytes of the colour tag starting at `pos`, or 0.
    static size_t ParseColor(const std::string& text, size_t pos);
    // Compass step 0..7 clockwise from up; (0, 0) for any other number.
    static engine::Vector2 DirToVector2(int dir);

    // "{0}", "{1}" ... replaced by the arguments; other text unchanged.
    static std::string Format(const std::string& pattern, std::initializer_list<std::string> args);

    // Number texts as the tables write them: blanks around allowed, the whole text must be used.
    static bool TryParseInt(std::string_view text, int& out);
    static bool TryParseLong(std::string_view text, long long& out);
    static bool TryParseDouble(std::string_view text, double& out);
    static bool TryParseBool(std::string_view text, bool& out);
    static std::string Trim(std::string_view text);
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);

    // Text form of a value for PackList/PackMap and messages.
    template <class T>
    static std::string ToText(const T& v);

    template <class T>
    static const char* TypeName();

private:
    // Reads through double, so "3.0" and "1e3" are accepted for integer columns too; "2.5" gives 2
    // and "3.5" gives 4. `out` is written only on success.
    template <class I>
    static bool ToInteger(const std::string& text, I& out);
    static void LogConversionFailure(const std::string& text, const char* typeName);
    static void LogTableFailure(const std::exception& failure, const std::string& text);
};

// ---- templates ---------------------------------------------------------------------------

template <class I>
bool Utils::ToInteger(const std::string& text, I& out) {
    double d = 0;
    if (!TryParseDouble(text, d)) return false;
    const double r = std::nearbyint(d);  // the default rounding mode sends halves to even
    // `digits` leaves out the sign bit: for a 32-bit int it is 31, so the range is -2147483648 up
    // to, but not including, 2147483648. The upper bound is a power of two because a double holds
    // it exactly, while the largest 64-bit value would round up and let an overflowing cast
    // through.
    const double lo = std::is_signed_v<I> ? -std::ldexp(1.0, std::numeric_limits<I>::digits) : 0.0;
    const double hiExclusive = std::ldexp(1.0, std::numeric_limits<I>::digits);
    // Both comparisons are false for NaN, so the negated test refuses it before the cast, along
    // with the infinities.
    if (!(r >= lo && r < hiExclusive)) return false;
    out = static_cast<I>(r);
    return true;
}

template <class T>
bool Utils::GetValue(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type as well, so this branch must stay ahead of the integer one,
        // which would refuse "true".
        return TryParseBool(text, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!ToInteger(text, n)) return false;
        // Any number that fits the underlying type is accepted, whether or not the enum names it.
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ToInteger(text, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!TryParseDouble(text, d)) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        ParseVector3(text, out);  // a text that does not read gives the zero vector
        return true;
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
        ParseQuaternion(text, out);
        return true;
    } else if constexpr (utils_detail::IsVector<T>::value) {
        // Built in a local, so one item that does not convert fails the whole list and leaves
        // `out` as it was. An empty text gives an empty list and true.
        T list;
        for (const std::string& item : ParseList(text, LIST_SPRITER)) {
            typename T::value_type v{};
            if (!GetValue(item, v)) return false;
            list.push_back(std::move(v));
        }
        out = std::move(list);
        return true;
    } else if constexpr (utils_detail::IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        T map;
        // A malformed entry costs only itself, since ParseMap logs and skips it, but a key or
        // value that does not convert fails the whole map.
        for (const auto& [ks, vs] : ParseMap(text, KEY_VALUE_SPRITER, MAP_SPRITER)) {
            K k{};
            V v{};
            if (!GetValue(ks, k) || !GetValue(vs, v)) return false;
            utils_detail::PutEntry(map, std::move(k), std::move(v));
        }
        out = std::move(map);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
        return false;
    }
}

template <class T>
std::vector<T> Utils::LoadXMLText(const std::string& text) {
    std::vector<T> list;
    // An empty text means no rows rather than an error, so it returns before anything is logged.
    if (text.empty()) return list;
    try {
        std::optional<XmlElement> tree = XMLParser::LoadXML(text);
        // Thrown so that a text that does not parse takes the same logging path as the other
        // failures in this block.
        if (!tree) throw XmlTableError("the table text is not an XML document");
        const IntMap rows = XMLParser::LoadIntMap(*tree, text);
        list.reserve(rows.size());
        for (const auto& [id, fields] : rows) {
            T record{};
            for (const auto& field : T::Fields()) {
                std::string value;
                // The id is the key of the row map, so it is turned back into text and runs
                // through the field's own conversion instead of being looked up among the columns.
                if (field.name == "id") {
                    value = std::to_string(id);
                } else if (auto it = fields.find(field.name); it != fields.end()) {
                    value = it->second;
                } else {
                    // A column the row lacks leaves the member as T{} set it.
                    continue;
                }
                // A text that does not convert costs only this field: it is logged and the record
                // is still added.
                if (!field.assign(record, value)) LogConversionFailure(value, field.typeName);
            }
            list.push_back(std::move(record));
        }
    } catch (const std::exception& failure) {
        LogTableFailure(failure, text);
    }
    return list;
}

template <class T>
std::string Utils::ToText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the integral case, which would give "1" and "0". TryParseBool reads these
        // words back because it ignores case.
        return v ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buf[64];
        // Nine significant digits are enough to read any float back exactly: 0.1f gives
        // "0.100000001". A double can lose its later digits.
        const int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
        return {};
    }
}

// Items are not escaped, so one that contains the separator comes back from ParseList as two.
template <class C>
std::string Utils::PackList(const C& list, const std::string& separator) {
    std::string out;
    for (const auto& item : list) out += ToText(item) + separator;
    // Each item is followed by a separator and the last one is cut here. For an empty list the
    // subtraction would wrap around to a huge size, hence the check.
    if (!out.empty()) out.resize(out.size() - separator.size());
    return out;
}

template <class C>
std::string Utils::PackMap(const C& pairs, const std::string& keyValueSeparator, const std::string& entrySeparator) {
    std::string out;
    // The entries 1 -> "a" and 2 -> "b" give "1:a,2:b," here, and the last separator is cut below.
    for (const auto& [k, v] : pairs) out += ToText(k) + keyValueSeparator + ToText(v) + entrySeparator;
    if (!out.empty()) out.resize(out.size() - entrySeparator.size());
    return out;
}

// Names are tried first, in list order, so the first match wins and a listed name made of digits
// beats its value as a number. A number is cast without being checked against `names`. Case is
// folded for ASCII letters only.
template <class E>
E Utils::ToEnum(const std::string& text, E defaultValue, bool ignoreCase,
                const std::vector<std::pair<std::string, E>>& names) {
    const std::string t = Trim(text);
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    for (const auto& [name, value] : names)
        if (name == t || (ignoreCase && lower(name) == lower(t))) return value;
    long long n = 0;
    if (TryParseLong(t, n)) return static_cast<E>(n);
    return defaultValue;
}

// The first matching test decides, so bool and int must come before the general integer case. The
// result points to a string literal and must not be freed.
template <class T>
const char* Utils::TypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_enum_v<T>) return "Enum";
    else if constexpr (std::is_same_v<T, int>) return "Int32";
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) return "Int64";
    else if constexpr (std::is_integral_v<T>) return "Integer";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, engine::Vector3>) return "Vector3";
    else if constexpr (std::is_same_v<T, engine::Quaternion>) return "Quaternion";
    else if constexpr (utils_detail::IsVector<T>::value) return "List";
    else if constexpr (utils_detail::IsMap<T>::value) return "Dictionary";
    else return "Object";
}

}  // namespace game
