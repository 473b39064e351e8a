// libFuzzer target for the binary object-graph reader: any input must come back as a graph or an
// error, never a crash, a hang or an out-of-bounds read. Graphs that read are written again and
// must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/Nrbf.h"

namespace {
struct FuzzRow {
    static constexpr const char* NrbfTypeName = "Row";
    int32_t a = 0;
    std::string b;
    std::vector<float> c;
    template <class V>
    void Describe(V& v) {
        v.Field("a", a);
        v.Field("b", b);
        v.Field("c", c);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    engine::NrbfGraph graph;
    std::string error;
    if (engine::NrbfReader::Read(bytes, graph, error)) {
        std::vector<uint8_t> again;
        if (engine::NrbfWriter::Write(graph.root, again, error)) {
            engine::NrbfGraph back;
            if (!engine::NrbfReader::Read(again, back, error)) std::abort();
        }
    }
    (void)engine::Nrbf::Deserialize<FuzzRow>(bytes, &error);
    return 0;
}
