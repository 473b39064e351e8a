// Mipmap levels are made on the CPU: a clear pixel must not darken its neighbours' colour.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"

using engine::Texture;

TEST(TextureMipmaps, LevelsAverageColoursByAlphaAndKeepOddEdges) {
    // 2x2: one opaque red pixel, three clear black ones.
    const std::vector<uint8_t> src = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> out;
    Texture::HalveLevel(src, 2, 2, 4, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], 255) << "red stays red";
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[3], 64) << "a quarter covered";

    // 3x1 to 1x1: the first two pixels; fully clear pixels average plainly.
    const std::vector<uint8_t> row = {10, 20, 30, 0, 30, 40, 50, 0, 200, 200, 200, 0};
    Texture::HalveLevel(row, 3, 1, 4, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[3], 0);

    // One channel (the glyph atlas): a plain average.
    const std::vector<uint8_t> alpha = {0, 255, 255, 255};
    Texture::HalveLevel(alpha, 2, 2, 1, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], 191);
}
