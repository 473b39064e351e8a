// The rolling number: it counts to each new value at its speed, jumps with InitValue, and keeps
// its text against other writers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/NumericalEffect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// The world steps 1/60 of a second at a time, so a count of steps reads directly as time. It is a
// member with its own initialiser, so it already exists when the constructor body creates the
// object.
struct Rolling {
    testsupport::HeadlessWorld hw{1.0f / 60.0f};
    engine::Text* text = nullptr;
    game::NumericalEffect* n = nullptr;
    Rolling() {
        engine::GameObject* go = engine::GameObject::Create("Figure");
        go->AddComponent<engine::RectTransform>();
        text = go->AddComponent<engine::Text>();
        n = go->AddComponent<game::NumericalEffect>();
    }
};

TEST(NumericalEffect, RollsFrom100To250InHalfASecondAt300PerSecond) {
    Rolling r;
    r.n->InitValue(100);
    EXPECT_EQ(r.text->text(), "100") << "InitValue jumps";
    r.n->m_RollSpeed = 300;
    // The way from 100 is 150, which at 300 per second takes 0.5 s, or 30 frames of about 5 each.
    // The loop therefore wants no step backwards and nothing at 250 before the last frame.
    r.n->SetValue(250);
    int last = 100;
    for (int frame = 1; frame <= 30; ++frame) {
        r.hw.Step();
        const int shown = std::stoi(r.text->text());
        EXPECT_GE(shown, last) << "frame " << frame;
        if (frame < 30) EXPECT_LT(shown, 250) << "frame " << frame;
        last = shown;
    }
    EXPECT_EQ(r.text->text(), "250") << "30 frames are half a second";
    EXPECT_FALSE(r.n->rolling());
    // Down again, through the pattern.
    r.n->m_Pattern = "{0}%";
    // Ten down at about 5 a frame takes two frames; the third is spare.
    r.n->SetValue(240);
    r.hw.Step(3);
    EXPECT_EQ(r.text->text(), "240%");
}

TEST(NumericalEffect, PutsItsTextBackAndRollsToAValueInTheGivenTime) {
    Rolling r;
    r.n->InitValue(7);
    r.text->SetText("something else");
    r.hw.Step();
    EXPECT_EQ(r.text->text(), "7");
    r.n->RollTo(30000, 0.5f);
    r.hw.Step(15);
    const int halfway = std::stoi(r.text->text());
    EXPECT_GT(halfway, 10000);
    EXPECT_LT(halfway, 20000);
    // With the 15 before, this makes 31 frames, one more than the half second needs, so rounding
    // in the frame time cannot leave the roll just short.
    r.hw.Step(16);
    EXPECT_EQ(r.text->text(), "30000");
}

}  // namespace
