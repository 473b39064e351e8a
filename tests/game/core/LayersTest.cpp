#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "game/core/Layers.h"

namespace {

// Masks the game keeps are built from these numbers: they must never move.
TEST(Layers, TheGameNamesItsLayersWithTheirFixedNumbersNextToTheEnginesOwn) {
    game::RegisterLayers();
    game::RegisterLayers();  // again: nothing moves
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"UI", 5}, Case{"Ball", 8},
                          Case{"WhiteBall", 9}, Case{"Outline", 10}, Case{"Table", 11}, Case{"Pocket", 12},
                          Case{"Trigger", 13}}) {
        EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(engine::LayerMask::GetMask("Ball", "WhiteBall"), (1 << 8) | (1 << 9));
}

}  // namespace
