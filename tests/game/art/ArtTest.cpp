#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"

using namespace engine;

namespace {

// The texel of the equirectangular texture facing direction (u, v up).
Color At(const Pixmap& p, float u, float vUp) {
    return p.Get(static_cast<int>(u * p.width), static_cast<int>((1.0f - vUp) * p.height));
}
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST(ArtTest, BallTexturesHaveTheirColoursNumbersAndStripes) {
    const Pixmap cue = game::BallTexture(0, 256);
    const Pixmap eight = game::BallTexture(8, 256);
    const Pixmap three = game::BallTexture(3, 256);
    const Pixmap eleven = game::BallTexture(11, 256);
    ASSERT_EQ(cue.width, 256);
    ASSERT_EQ(cue.height, 128);
    // The cue ball is ivory all over.
    for (float u : {0.0f, 0.25f, 0.6f})
        for (float v : {0.1f, 0.5f, 0.9f}) EXPECT_GT(Luma(At(cue, u, v)), 0.85f);
    // The eight is black away from its number circles, ivory at the circle's rim.
    EXPECT_LT(Luma(At(eight, 0.0f, 0.5f)), 0.1f);
    EXPECT_GT(Luma(At(eight, 0.25f + 0.05f, 0.5f)), 0.8f);
    // A solid's body has its colour at the poles too; a stripe's poles are ivory, its band coloured.
    const Color red = game::BallColor(3);
    EXPECT_NEAR(At(three, 0.0f, 0.95f).r, red.r, 0.02f);
    EXPECT_GT(Luma(At(eleven, 0.0f, 0.97f)), 0.85f);
    EXPECT_NEAR(At(eleven, 0.0f, 0.5f).g, game::BallColor(11).g, 0.02f);
    // The number is dark ink inside the circle, on both faces.
    for (float u : {0.25f, 0.75f}) {
        int ink = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx)
                if (Luma(three.Get(static_cast<int>(u * 256) + dx, 64 + dy)) < 0.3f) ++ink;
        EXPECT_GT(ink, 15) << "no number ink at u=" << u;
    }
}

TEST(ArtTest, ArtIsPureAndEverySpecialBallDiffers) {
    EXPECT_EQ(game::BallTexture(5, 128).rgba, game::BallTexture(5, 128).rgba);
    EXPECT_EQ(game::Cloth(64, 32, game::ClothGreen()).rgba, game::Cloth(64, 32, game::ClothGreen()).rgba);
    const game::SpecialBall kinds[] = {game::SpecialBall::Bomb, game::SpecialBall::Absorb, game::SpecialBall::Singularity,
                                      game::SpecialBall::Demon, game::SpecialBall::Neutral};
    std::vector<std::vector<uint8_t>> seen;
    for (auto k : kinds) {
        auto p = game::SpecialBallTexture(k, 128);
        for (auto& s : seen) EXPECT_NE(s, p.rgba);
        seen.push_back(p.rgba);
    }
}

TEST(ArtTest, IconsAreRoundUprightAndRegistered) {
    const Pixmap icon = game::BallIcon(7, 64);
    EXPECT_EQ(icon.Get(0, 0).a, 0.0f);          // outside the disc
    EXPECT_GT(icon.Get(32, 32).a, 0.99f);       // inside
    // The 7's bar is at its top: more ink above the centre than below it.
    int above = 0, below = 0;
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 11 * 11 && Luma(icon.Get(x, y)) < 0.25f) (y < 32 ? above : below)++;
    EXPECT_GT(above, below);
    game::RegisterBallIcons();
    for (int n = 1; n <= 15; ++n) {
        auto s = Sprite::Find("BallsIcon/" + std::to_string(n));
        ASSERT_TRUE(s) << n;
        EXPECT_EQ(s->texture()->width(), 64);
    }
}

TEST(ArtTest, PocketIsDarkInsideAndClearOutside) {
    const Pixmap p = game::PocketHole(64);
    EXPECT_EQ(p.Get(0, 0).a, 0.0f);
    EXPECT_GT(p.Get(32, 32).a, 0.99f);
    EXPECT_LT(Luma(p.Get(32, 32)), 0.05f);
}

}  // namespace
