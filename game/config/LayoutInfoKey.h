#pragma once
#include <cstddef>
#include <functional>

namespace game {

// A level of the layout table by chapter and level number.
struct LayoutInfoKey {
    int Chapter = 0;
    int Level = 0;

    static LayoutInfoKey GenerateKey(int chapter, int level) { return {chapter, level}; }
    bool operator==(const LayoutInfoKey& o) const { return Chapter == o.Chapter && Level == o.Level; }

    struct Hash {
        size_t operator()(const LayoutInfoKey& k) const { return std::hash<int>()(k.Chapter) + std::hash<int>()(k.Level); }
    };
};

}  // namespace game
