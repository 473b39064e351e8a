#include "game/ui/UIDefs.h"

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using namespace game;

// An overlay canvas at the reference size: canvas units are screen pixels, centred on the screen.
class UIDefs : public uitest::UiFixture {
protected:
    int clicks = 0;
    engine::Button* Counting(ButtonDef def) {
        def.onClick = [this] { ++clicks; };
        return BuildButton(root, def);
    }
};

// The floor of DESIGN's type scale: body text at least 24, titles at least 32, larger sizes kept.
TEST_F(UIDefs, TextBelowTheThemesFloorIsRaisedToIt) {
    const Theme& theme = Theme::Get();
    struct Case {
        int asked;
        bool title;
        int shown;
    } cases[] = {
        {12, false, theme.text.minBody},
        {theme.text.minBody, false, theme.text.minBody},
        {30, false, 30},
        {24, true, theme.text.minTitle},
        {40, true, 40},
    };
    for (const Case& c : cases) {
        TextDef def;
        def.text = "暂停";
        def.size = c.asked;
        def.title = c.title;
        EXPECT_EQ(BuildText(root, def)->fontSize, c.shown) << c.asked << (c.title ? " title" : " body");
    }
    EXPECT_GE(TextDef{}.size, theme.text.minBody) << "the default is readable as it stands";
}

// A tap anywhere on a button built from a definition clicks it once, on its caption as on its
// ground; a button made not interactable does not click, nor does a tap beside the button.
TEST_F(UIDefs, AButtonFromADefinitionTakesATapOnItsCaptionOrGround) {
    ButtonDef def;
    def.text = "继续游戏";
    def.rect = RectDef::Centered({100, 50}, {320, 72});
    engine::Button* button = Counting(def);
    ASSERT_EQ(button->transform()->childCount(), 1);
    EXPECT_EQ(button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(), "继续游戏");

    Tap(At({100, 50}));        // on the caption
    Tap(At({100 + 150, 50}));  // on the ground near the right edge
    Tap(At({100 + 200, 50}));  // beside it
    EXPECT_EQ(clicks, 2);

    def.interactable = false;
    def.rect = RectDef::Centered({-300, -200}, {200, 72});
    Counting(def);
    Tap(At({-300, -200}));
    EXPECT_EQ(clicks, 2);
}

// A fixed width or height below the touch target is raised to it, so a finger 30 units off the
// centre of a 40 x 30 request still lands on it; a stretched extent is left to its parent.
TEST_F(UIDefs, ASmallButtonGrowsToTheTouchTarget) {
    const float least = Theme::Get().touchTarget;
    ButtonDef small;
    small.rect = RectDef::Centered({0, 0}, {40, 30});
    engine::Button* b = Counting(small);
    const Vector2 size = b->GetComponent<engine::RectTransform>()->size();
    EXPECT_EQ(size.x, least);
    EXPECT_EQ(size.y, least);
    Tap(At({0, least * 0.5f - 2}));
    EXPECT_EQ(clicks, 1);

    ButtonDef bar;
    bar.rect = RectDef::Span({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 30});  // the width of the screen less 40
    engine::Button* wide = Counting(bar);
    EXPECT_EQ(wide->GetComponent<engine::RectTransform>()->size(), Vector2(1280 - 40, least));
}

// Decoration (images and labels as defined by default) lets a tap through to the button under it;
// a panel's ground takes it, so nothing behind a window reacts.
TEST_F(UIDefs, DecorationLetsThePointerThroughAndPanelsStopIt) {
    struct Case {
        const char* what;
        std::function<void(engine::Transform*)> cover;
        int clicks;
    } cases[] = {
        {"image", [](engine::Transform* t) { BuildImage(t, ImageDef::RoundedRect("Glow", {}, 10, engine::Colors::white)); }, 1},
        {"text", [](engine::Transform* t) { BuildText(t, TextDef{.text = "盖"}); }, 1},
        {"panel", [](engine::Transform* t) { BuildPanel(t, PanelDef{}); }, 0},
        {"bare panel", [](engine::Transform* t) { BuildPanel(t, PanelDef{.background = std::nullopt}); }, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        ButtonDef def;
        def.rect = RectDef::Centered({0, 0}, {300, 100});
        engine::Button* under = Counting(def);
        engine::RectTransform* over = BuildRect(root, "Over", RectDef::Centered({0, 0}, {400, 200}));
        c.cover(over->transform());
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, c.clicks) << c.what;
        engine::Destroy(under->gameObject());
        engine::Destroy(over->gameObject());
        hw.Step();
    }
}

}  // namespace
