// The painted pictures kept between starts: read back only when the file is this build's file for
// these pictures and is whole; anything else is painted again and the file made anew.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "game/scenes/PaintedCache.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using game::PaintedCache;

class PaintedCacheTest : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    std::atomic<int> painted{0};
    std::string file() const { return data.path() + "/painted.bin"; }
    std::vector<PaintedCache::Entry> Entries(int width = 8) {
        std::vector<PaintedCache::Entry> e;
        for (int i = 0; i < 3; ++i)
            e.push_back({"Square" + std::to_string(i) + "@" + std::to_string(width), [this, i, width] {
                             ++painted;
                             engine::Pixmap p(width, width / 2);
                             for (size_t k = 0; k < p.rgba.size(); ++k) p.rgba[k] = static_cast<uint8_t>(k * 7 + i * 31);
                             return p;
                         }});
        return e;
    }
    void Damage(const std::function<void(std::vector<char>&)>& how) {
        std::ifstream in(file(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        how(bytes);
        std::ofstream(file(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(PaintedCacheTest, ASecondStartReadsWhatTheFirstPainted) {
    ASSERT_FALSE(PaintedCache::BuildKey().empty());
    const auto first = PaintedCache::Get(Entries());
    EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Painted);
    EXPECT_EQ(painted, 3);
    ASSERT_TRUE(std::filesystem::exists(file()));
    const auto second = PaintedCache::Get(Entries());
    EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Read);
    EXPECT_EQ(painted, 3) << "nothing painted the second time";
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].width, first[i].width);
        EXPECT_EQ(second[i].height, first[i].height);
        EXPECT_EQ(second[i].rgba, first[i].rgba) << i;
    }
}

// A flipped byte, a cut-off file, an empty one, other pictures asked for: each is painted again,
// gives the same pixels, and leaves a good file behind.
TEST_F(PaintedCacheTest, ADamagedOrForeignFileIsPaintedAnew) {
    const auto good = PaintedCache::Get(Entries());
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"a flipped byte", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut off", [](std::vector<char>& b) { b.resize(b.size() - 37); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"another magic", [](std::vector<char>& b) { b[0] = 'X'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damage(c.damage);
        painted = 0;
        const auto again = PaintedCache::Get(Entries());
        EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Painted);
        EXPECT_EQ(painted, 3);
        ASSERT_EQ(again.size(), good.size());
        for (size_t i = 0; i < good.size(); ++i) EXPECT_EQ(again[i].rgba, good[i].rgba);
        PaintedCache::Get(Entries());
        EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Read) << "the file was made anew";
    }
    // Other sizes asked for (a changed recipe): painted at the new size.
    painted = 0;
    const auto bigger = PaintedCache::Get(Entries(16));
    EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Painted);
    EXPECT_EQ(bigger[0].width, 16);
    // One picture fewer.
    auto two = Entries();
    two.pop_back();
    PaintedCache::Get(two);
    EXPECT_EQ(PaintedCache::lastSource(), PaintedCache::Source::Painted);
}

}  // namespace
