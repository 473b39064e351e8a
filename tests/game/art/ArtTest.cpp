#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"
#include "game/art/TableShapes.h"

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

// The number's disc at the size it is shown: ink for every number, centred, inside the disc, and
// still there at the smallest size a small window asks for.
TEST(ArtTest, NumberDiscsCarryTheirNumberCentredAtEverySize) {
    for (int pixels : {9, 16, 40}) {
        for (int n : {1, 8, 10, 15}) {
            SCOPED_TRACE(std::to_string(pixels) + " px, ball " + std::to_string(n));
            const Pixmap p = game::BallNumberDisc(n, pixels);
            ASSERT_EQ(p.width, pixels);
            EXPECT_EQ(p.Get(0, 0).a, 0.0f) << "clear outside the disc";
            float sx = 0, sy = 0, w = 0;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x) {
                    const Color c = p.Get(x, y);
                    const float ink = c.a * (1.0f - Luma(c));
                    if (ink < 0.5f) continue;
                    sx += x * ink, sy += y * ink, w += ink;
                    const float dx = x + 0.5f - pixels * 0.5f, dy = y + 0.5f - pixels * 0.5f;
                    EXPECT_LT(std::sqrt(dx * dx + dy * dy), pixels * 0.5f) << "ink inside the disc";
                }
            ASSERT_GT(w, 0.0f) << "the number is drawn";
            EXPECT_NEAR(sx / w + 0.5f, pixels * 0.5f, pixels * 0.15f + 1.0f);
            EXPECT_NEAR(sy / w + 0.5f, pixels * 0.5f, pixels * 0.15f + 1.0f);
        }
    }
}

// The table's solid parts face the camera above, and the holes are where the pockets are.
TEST(ArtTest, TableShapesFaceUpAndHolesSitAtThePockets) {
    const game::TableShapes s = game::BuildTableShapes();
    for (const auto* m : {s.rails.get(), s.cushions.get(), s.sights.get(), s.pocketRims.get()}) {
        ASSERT_FALSE(m->indices.empty()) << m->name;
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            const Vector3 a = m->vertices[m->indices[t]].position, b = m->vertices[m->indices[t + 1]].position,
                          c = m->vertices[m->indices[t + 2]].position;
            const Vector3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-9f) continue;
            ASSERT_GT(n.y, 0.0f) << m->name << ": every face is seen from above";
            ASSERT_GT(glm::dot(n, m->vertices[m->indices[t]].normal), 0.0f) << m->name << ": winding and normal agree";
        }
    }
    const auto spots = game::PocketSpots();
    ASSERT_EQ(spots.size(), 6u);
    for (const auto& p : spots) EXPECT_GT(std::abs(p.centre.y), 2.65f) << "outside the bed, in the frame's cut";
}

}  // namespace
