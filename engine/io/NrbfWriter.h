#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/NrbfGraph.h"

namespace engine {

// Writes an object graph as [MS-NRBF]: header, the root record, then every referenced object and
// array once (shared and cyclic references become MemberReference records), then MessageEnd.
// Strings are written inline where they occur; a class's metadata is written once and later
// objects of the same shape use ClassWithId.
class NrbfWriter {
public:
    // False with a message in `error` when the graph cannot be written (a primitive member without
    // a primitive value, a root that is not an object, array or string, ...).
    static bool Write(const NrbfValue& root, std::vector<uint8_t>& out, std::string& error);

    // The 7-bit length prefix of LengthPrefixedString.
    static void AppendLength(std::vector<uint8_t>& out, uint32_t length);
};

}  // namespace engine
