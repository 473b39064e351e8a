#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/NrbfBinding.h"
#include "engine/io/NrbfGraph.h"
#include "engine/io/NrbfReader.h"
#include "engine/io/NrbfWriter.h"

namespace engine {

// Records to [MS-NRBF] bytes and back. Neither direction throws.
class Nrbf {
public:
    template <NrbfRecord T>
    static std::vector<uint8_t> Serialize(const T& record, const std::string& library, std::string* error = nullptr) {
        NrbfGraph g = NrbfBinding::ToGraph(record, library);
        std::vector<uint8_t> out;
        std::string why;
        if (!NrbfWriter::Write(g.root, out, why) && error) *error = why;
        return out;
    }

    // Nothing when the bytes are malformed or the root is not a T; `error` says why.
    template <NrbfRecord T>
    static std::optional<T> Deserialize(std::span<const uint8_t> bytes, std::string* error = nullptr) {
        NrbfGraph g;
        std::string why;
        T record{};
        if (NrbfReader::Read(bytes, g, why) && NrbfBinding::FromGraph(g, record, why)) return record;
        if (error) *error = why;
        return std::nullopt;
    }
};

}  // namespace engine
