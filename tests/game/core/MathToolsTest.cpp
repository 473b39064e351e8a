/*
 * Checks that MathTools::AngleBetween returns finite, correct degrees for 3D and 2D vectors, above
 * all at 0 and 180, where rounding can push the cosine out of range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/MathTools.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::MathTools;

// The dot of these unit vectors rounds past -1 (or +1): unclamped, arccos gave NaN.
TEST(MathTools, AngleBetweenOppositeOrEqualVectorsIsExact) {
    struct Case {
        Vector3 a, b;
        float degrees;
    };
    const Case cases3[] = {
        {{1, -30, -27}, {-1, 30, 27}, 180.0f},
        {{1, -30, -16}, {-1, 30, 16}, 180.0f},
        {{1, -30, -27}, {1, -30, -27}, 0.0f},
        {{1, 0, 0}, {0, 0, 1}, 90.0f},
    };
    for (const Case& c : cases3) {
        const float got = MathTools::AngleBetween(c.a, c.b);
        EXPECT_TRUE(std::isfinite(got)) << c.a.y << ", " << c.a.z;
        EXPECT_NEAR(got, c.degrees, 0.05f);
    }
    // The second vector is the first times -2 or -3, so the result must not depend on length
    // either.
    const std::pair<Vector2, Vector2> opposite2[] = {{{1, -48}, {-2, 96}}, {{1, -47}, {-3, 141}}};
    for (const auto& [a, b] : opposite2) EXPECT_NEAR(MathTools::AngleBetween(a, b), 180.0f, 0.05f) << a.y;
}

}  // namespace
