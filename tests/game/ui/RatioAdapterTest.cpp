// The table camera fits the whole table, its pockets and rails and the tray, into what the HUD
// leaves free, at every window shape; a portrait window gets the landscape game letterboxed.
#include <gtest/gtest.h>

#include "game/core/TableGeometry.h"
#include "game/ui/RatioAdapter.h"
#include "game/ui/Theme.h"

namespace {

using game::RatioAdapter;

TEST(RatioAdapter, TheTableFitsBetweenTheHudBandsAtEveryShape) {
    const game::Theme::BattleLayout& hud = game::Theme::Get().battle;
    const engine::Rect t = RatioAdapter::TableBounds(), all = RatioAdapter::ContentBounds();
    EXPECT_GT(all.x + all.width, t.x + t.width) << "the tray stands beside the table";
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{800, 480}, Case{960, 540}, Case{1280, 720}, Case{2400, 1080}, Case{1024, 768}, Case{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const float ratio = static_cast<float>(c.w) / c.h;
        const RatioAdapter::Fit fit = RatioAdapter::FitFor(ratio);
        // The game's band: the whole window, or a centred landscape strip.
        const float shown = ratio * fit.viewport.width / fit.viewport.height;
        EXPECT_GE(shown, hud.minAspect - 1e-3f);
        if (ratio < hud.minAspect) {
            EXPECT_LT(fit.viewport.height, 1.0f);
            EXPECT_NEAR(fit.viewport.y * 2 + fit.viewport.height, 1.0f, 1e-5f) << "centred";
        }
        // Canvas units (720 high) of world points under this camera.
        const float canvasW = 720.0f * shown;
        auto cx = [&](float x) { return (x - fit.camera.x) * fit.unitsPerWorld + canvasW * 0.5f; };
        auto cy = [&](float z) { return (z - fit.camera.z) * fit.unitsPerWorld + 360.0f; };
        EXPECT_NEAR(fit.size * 2 * fit.unitsPerWorld, 720.0f, 0.01f);
        EXPECT_GE(cx(t.x), hud.leftBar - 0.01f) << "clear of the power bar";
        EXPECT_LE(cx(all.x + all.width), canvasW - hud.rightBar + 0.01f) << "table and tray clear of the spin panel";
        EXPECT_LE(cy(t.y + t.height), 720.0f - hud.topBar + 0.01f) << "clear of the top menu";
        EXPECT_GE(cy(t.y), hud.bottom - 0.01f);
        // As large as it fits: the free height or width is used up.
        const float freeH = 720.0f - hud.topBar - hud.bottom;
        const bool fillsHeight = std::abs(t.height * fit.unitsPerWorld - freeH) < 0.5f;
        const bool fillsWidth = cx(t.x) - hud.leftBar < 0.5f;
        EXPECT_TRUE(fillsHeight || fillsWidth);
        // The message line (620 x 52) lies on the cloth inside the top cushion, centred on the table.
        const engine::Vector2 m = RatioAdapter::MessageSpot(ratio);
        const float top = 720.0f + m.y, mid = canvasW * 0.5f + m.x;  // from the canvas top centre
        EXPECT_LE(top, cy(game::TableGeometry::HalfWidth) - 1.0f) << "clear of the top cushion";
        EXPECT_GE(top - 52.0f, cy(0.0f)) << "in the upper half of the bed";
        EXPECT_NEAR(mid, cx(0.0f), 0.01f);
        EXPECT_GE(mid - 310.0f, cx(-game::TableGeometry::HalfLength));
        EXPECT_LE(mid + 310.0f, cx(game::TableGeometry::HalfLength));
    }
}

}  // namespace
