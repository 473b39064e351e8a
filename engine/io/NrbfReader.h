#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/NrbfGraph.h"

namespace engine {

// Reads one [MS-NRBF] object graph. Never throws and never reads past the input: every count and
// length is checked against the bytes that remain, nesting is bounded, and any malformed, truncated
// or unresolvable input yields false with a message.
class NrbfReader {
public:
    struct Limits {
        int maxDepth = 64;              // nested inline records
        size_t maxValues = size_t{1} << 22;  // members and elements over the whole graph
    };

    static bool Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error);
    static bool Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error, const Limits& limits);
};

}  // namespace engine
