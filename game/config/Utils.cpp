/*
 * Implements the non-template half of Utils: reading files, turning table texts into numbers,
 * vectors, lists and maps, and shaping text for display. Number texts go through Trim and
 * StripPlus to std::from_chars, which must use up the whole text; the vector parsers build on
 * Split and TryParseDouble. Wrapping treats text as UTF-8 and steps by character rather than by
 * byte. The functions share no mutable state, and input that does not read is answered through the
 * return value, in some cases with a log line too.
 */
#include "game/config/Utils.h"

#include <charconv>
#include <filesystem>

#include "engine/io/Resources.h"

namespace game {

namespace {

// A fixed ASCII set, so the result does not depend on the locale, and bytes that are negative
// where char is signed can be passed, unlike with std::isspace.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Length in bytes of the character at `i`, taken from its lead byte: 0xE4 gives 3. It is cut at
// the end of the text, so a truncated character does not lead a caller past it. `i` must be below
// s.size(); the result is then at least 1, which keeps WrapText moving forward.
size_t Utf8Length(const std::string& s, size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if (b >= 0xF0 && b <= 0xF7) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    return std::min(n, s.size() - i);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a three-byte character
// counts once.
size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char b : s)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// ASCII digits and their full-width forms, which Chinese texts sometimes use.
bool IsDigitAt(const std::string& s, size_t i, size_t len) {
    if (len == 1) return s[i] >= '0' && s[i] <= '9';
    // U+FF10 to U+FF19 are EF BC 90 to EF BC 99 in UTF-8. The length of 3 from Utf8Length
    // guarantees that s[i + 2] exists.
    if (len == 3 && static_cast<unsigned char>(s[i]) == 0xEF && static_cast<unsigned char>(s[i + 1]) == 0xBC) {
        const unsigned char c = static_cast<unsigned char>(s[i + 2]);
        return c >= 0x90 && c <= 0x99;
    }
    return false;
}

// std::from_chars takes a minus but no plus, so one leading plus is removed here. "+-5" keeps its
// plus and is then refused instead of reading as -5.
std::string_view StripPlus(std::string_view t) {
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    return t;
}

}  // namespace

std::string Utils::Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::vector<std::string> Utils::Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at `start` without moving it, so the loop would not end;
    // the text comes back whole instead.
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // The rest is kept even when empty: "a,b," gives "a", "b" and "", and an empty text
            // gives one empty part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool Utils::TryParseInt(std::string_view text, int& out) {
    long long v = 0;
    // The range is checked before the cast, so "2147483648" fails and `out` keeps its value.
    if (!TryParseLong(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

bool Utils::TryParseLong(std::string_view text, long long& out) {
    const std::string t = Trim(text);
    const std::string_view v = StripPlus(t);
    if (v.empty()) return false;
    long long n = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Overflow shows in ec. Parsing stops at the first unusable character, so "12abc" reads 12 but
    // fails on the pointer check.
    if (ec != std::errc() || ptr != v.data() + v.size()) return false;
    out = n;
    return true;
}

bool Utils::TryParseDouble(std::string_view text, double& out) {
    const std::string t = Trim(text);
    const std::string_view v = StripPlus(t);
    if (v.empty()) return false;
    double d = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::general);
    if (ec != std::errc() || ptr != v.data() + v.size()) return false;
    out = d;
    return true;
}

bool Utils::TryParseBool(std::string_view text, bool& out) {
    std::string t = Trim(text);
    if (t == "0") {
        out = false;
        return true;
    }
    if (t == "1") {
        out = true;
        return true;
    }
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (t == "true" || t == "false") {
        out = t == "true";
        return true;
    }
    return false;
}

// A resource that cannot be loaded looks the same as an empty one; LoadXMLText answers both with
// no rows and no log line.
std::string Utils::LoadResource(const std::string& path) { return engine::Resources::LoadText(path).value_or(""); }

std::string Utils::LoadFile(const std::string& filePath) {
    std::error_code ec;
    // The error_code overload answers a file system error with false instead of throwing. Folders
    // are refused as well.
    if (!std::filesystem::is_regular_file(filePath, ec)) return "";
    return engine::ReadTextFile(filePath).value_or("");
}

std::optional<std::vector<unsigned char>> Utils::LoadByteFile(const std::string& filePath) {
    std::error_code ec;
    // Here a missing file gives nullopt, where LoadFile gives the same empty string as for an
    // empty file.
    if (!std::filesystem::is_regular_file(filePath, ec)) return std::nullopt;
    return engine::ReadBinaryFile(filePath);
}

bool Utils::ParseVector3(const std::string& text, engine::Vector3& out) {
    // Cleared first, so each false return leaves the zero vector, which GetValue passes on. A
    // wrong number of parts fails silently; a part that is not a number is logged.
    out = engine::Vector3(0.0f);
    const std::string t = Trim(text);
    if (CountCharacters(t) <= 6) return false;
    const std::vector<std::string> parts = Split(t, ",");
    if (parts.size() != 3) return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!TryParseDouble(parts[i], v[i])) {
            engine::LoggerHelper::Error("Parse Vector3 error: " + text + " '" + parts[i] + "' is not a number", false);
            return false;
        }
    }
    out = engine::Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    return true;
}

bool Utils::ParseQuaternion(const std::string& text, engine::Quaternion& out) {
    // Failure leaves all four components at zero, which is not the identity rotation (w = 1).
    out = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    const std::string t = Trim(text);
    if (CountCharacters(t) <= 8) return false;
    const std::vector<std::string> parts = Split(t, ",");
    if (parts.size() != 4) return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        if (!TryParseDouble(parts[i], v[i])) {
            engine::LoggerHelper::Error("Parse Quaternion error: " + text + " '" + parts[i] + "' is not a number", false);
            return false;
        }
    }
    // glm keeps w first.
    out = engine::Quaternion(static_cast<float>(v[3]), static_cast<float>(v[0]), static_cast<float>(v[1]),
                             static_cast<float>(v[2]));
    return true;
}

std::vector<std::string> Utils::ParseList(const std::string& text, const std::string& separator) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    // Empty pieces are dropped before trimming: "a,,b" gives two items, while "a, ,b" gives three,
    // the middle one empty.
    for (const std::string& part : Split(Trim(text), separator))
        if (!part.empty()) items.push_back(Trim(part));
    return items;
}

OrderedMap<std::string, std::string> Utils::ParseMap(const std::string& text, const std::string& keyValueSeparator,
                                                      const std::string& entrySeparator) {
    OrderedMap<std::string, std::string> map;
    if (text.empty()) return map;
    const std::vector<std::string> entries = Split(text, entrySeparator);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        // An entry must split into exactly two parts, so "a" and "a:b:c" are logged and skipped
        // while the rest is still read. Keys and values are not trimmed here.
        const std::vector<std::string> kv = Split(entries[i], keyValueSeparator);
        if (kv.size() != 2) {
            engine::LoggerHelper::Warning(
                Format("KeyValuePair are not match: {0}, index {1} of {2}.", {entries[i], std::to_string(i), text}),
                false);
            continue;
        }
        if (!map.Add(kv[0], kv[1]))
            engine::LoggerHelper::Warning(
                Format("Key {0} already exist, index {1} of {2}.", {kv[0], std::to_string(i), text}), false);
    }
    return map;
}

std::string Utils::GetFileName(const std::string& path, const std::string& separator) {
    // An empty separator counts as not found; rfind would match it at the end and the name would
    // come out empty.
    const size_t at = separator.empty() ? std::string::npos : path.rfind(separator);
    return at == std::string::npos ? path : path.substr(at + separator.size());
}

std::string Utils::GetFilePathWithoutExtention(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Utils::GetFileNameWithoutExtention(const std::string& path, const std::string& separator) {
    // The folders go first, so that a dot in a folder name is not taken for the extension:
    // "a.b/c.txt" gives "c".
    return GetFilePathWithoutExtention(GetFileName(path, separator));
}

// The result has no trailing slash: "cfg/a.xml" gives "cfg".
std::string Utils::GetDirectoryName(const std::string& path) {
    const size_t at = path.rfind('/');
    return at == std::string::npos ? "" : path.substr(0, at);
}

std::string Utils::PathNormalize(const std::string& text) {
    std::string out = text;
    // The bytes changed here do not occur inside a UTF-8 multi-byte character, so other text stays
    // intact.
    for (char& c : out) {
        if (c == '\\') c = '/';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string Utils::ReplaceFirst(const std::string& input, const std::string& oldValue, const std::string& newValue,
                                size_t start) {
    // An empty oldValue would match at `start` and insert newValue there, so it is turned away.
    if (oldValue.empty() || start > input.size()) return input;
    const size_t at = input.find(oldValue, start);
    if (at == std::string::npos) return input;
    return input.substr(0, at) + newValue + input.substr(at + oldValue.size());
}

std::string Utils::FormatMD5(const std::vector<unsigned char>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // High half first, two digits per byte: 0x0A gives "0a".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// `pos` must not lie beyond the end of the text, or compare throws.
size_t Utils::ParseColor(const std::string& text, size_t pos) {
    static const std::string closing = std::string("[/") + COLOR_TAG + "]";
    if (text.compare(pos, closing.size(), closing) == 0) return closing.size();
    static const std::string opening = std::string("[") + COLOR_TAG + " #";
    if (text.compare(pos, opening.size(), opening) != 0) return 0;
    const size_t hexAt = pos + opening.size();
    // One more character must follow the six hex digits and is counted whole: "[color #ff0000]"
    // gives 8 + 6 + 1 = 15 bytes.
    if (hexAt + 6 >= text.size()) return 0;
    for (size_t i = 0; i < 6; ++i)
        if (!IsHex(text[hexAt + i])) return 0;
    return opening.size() + 6 + Utf8Length(text, hexAt + 6);
}

std::string Utils::WrapText(const std::string& text, int lineLength) {
    // No character is wider than 1, so a text with fewer characters than lineLength cannot need a
    // break.
    if (text.empty() || lineLength <= 0 || CountCharacters(text) < static_cast<size_t>(lineLength)) return text;
    std::string out;
    out.reserve(text.size() + text.size() / static_cast<size_t>(lineLength) + 1);
    double width = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t tag = ParseColor(text, i)) {
            out.append(text, i, tag);
            i += tag;
            continue;
        }
        // Checked before the character is added, so a break is written only when more text
        // follows. A line can run half a character over: with lineLength 2, "1abc" has width 2.5
        // after "1ab" and gives "1ab\nc".
        if (width >= lineLength) {
            out += '\n';
            width = 0;
        }
        const size_t len = Utf8Length(text, i);
        width += IsDigitAt(text, i, len) ? 0.5 : 1.0;
        out.append(text, i, len);
        i += len;
    }
    return out;
}

// Diagonals are not normalized: step 1 gives (1, 1), about 1.41 long.
engine::Vector2 Utils::DirToVector2(int dir) {
    switch (dir) {
        case 0: return {0, 1};
        case 1: return {1, 1};
        case 2: return {1, 0};
        case 3: return {1, -1};
        case 4: return {0, -1};
        case 5: return {-1, -1};
        case 6: return {-1, 0};
        case 7: return {-1, 1};
        default: return {0, 0};
    }
}

std::string Utils::Format(const std::string& pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> a(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            int n = -1;
            // The number must start with a digit, so "{-1}" and "{+1}" stay as written, as does an
            // index beyond the arguments. "{{0}}" with "x" gives "{x}": the first brace does not
            // parse and is copied alone. Inserted text is not scanned again.
            if (close != std::string::npos && close > i + 1 &&
                TryParseInt(std::string_view(pattern).substr(i + 1, close - i - 1), n) && n >= 0 &&
                static_cast<size_t>(n) < a.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
                out += a[static_cast<size_t>(n)];
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void Utils::LogConversionFailure(const std::string& text, const char* typeName) {
    engine::LoggerHelper::Debug("LoadXML error: " + text + " " + typeName + "\nthe text does not convert to " +
                                    typeName,
                                false);
}

// The log receives the entire table text after the exception, however long the table is.
void Utils::LogTableFailure(const std::exception& failure, const std::string& text) {
    engine::LoggerHelper::Except(failure);
    engine::LoggerHelper::Error("error text: \n" + text, false);
}

}  // namespace game
