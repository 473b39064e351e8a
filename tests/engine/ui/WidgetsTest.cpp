#include <functional>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiFixture {};

TEST_F(WidgetsTest, VerticalSliderFollowsThePointerAndReportsChanges) {
    GameObject* go = Box("Power", nullptr, {0, 0}, {60, 400});
    GameObject* fill = GameObject::Create("Fill", go->transform());
    fill->AddComponent<RectTransform>();
    auto* s = go->AddComponent<Slider>();
    s->direction = Slider::Direction::TopToBottom;
    s->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> seen;
    s->onValueChanged.Add(this, [&](float v) { seen.push_back(v); });
    Drag(At({0, 200}), At({0, 0}), 4);  // from the top edge down to the middle
    EXPECT_NEAR(s->value(), 0.5f, 1e-3f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 0.5f, 1e-3f);
    // The fill covers the top half.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMin(), Vector2(0, 0.5f));
    EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax(), Vector2(1, 1));
    const size_t n = seen.size();
    s->SetValue(0.5f);  // unchanged: no event
    s->SetValue(7.0f);  // clamped
    EXPECT_EQ(s->value(), 1.0f);
    EXPECT_EQ(seen.size(), n + 1);
    s->SetInteractable(false);
    Tap(At({0, -200}));
    EXPECT_EQ(s->value(), 1.0f);
}

TEST_F(WidgetsTest, ScrollViewDragsThenCoastsWithAReadableVelocity) {
    GameObject* view = Box("View", nullptr, {0, 0}, {400, 200});
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2000, 200});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = crt;
    sr->vertical = false;
    // A quick flick to the left.
    Input::QueuePointerDown(At({150, 0}));
    hw.Step();
    for (int i = 1; i <= 6; ++i) {
        Input::QueuePointerMove(At({150.0f - 40.0f * i, 0}));
        hw.Step();
    }
    const float afterDrag = crt->anchoredPosition().x;
    EXPECT_NEAR(afterDrag, -240, 1.0f);
    Input::QueuePointerUp(At({-90, 0}));
    hw.Step();
    const float v0 = sr->velocity().x;
    EXPECT_LT(v0, -500.0f);  // about 40 units a frame at 60 fps
    hw.Step(10);
    EXPECT_LT(crt->anchoredPosition().x, afterDrag - 50);  // it coasted on
    EXPECT_GT(sr->velocity().x, v0);                         // and slows down
    hw.Step(600);
    EXPECT_EQ(sr->velocity().x, 0.0f);
    // Past the end it springs back inside (content 2000 wide in a 400 view: x >= -1600).
    EXPECT_GE(crt->anchoredPosition().x, -1600.5f);
    // The position can be set directly and the velocity stopped or set.
    crt->SetAnchoredPosition({-100, 0});
    sr->StopMovement();
    hw.Step();
    EXPECT_EQ(crt->anchoredPosition().x, -100);
    EXPECT_NEAR(sr->horizontalNormalizedPosition(), 100.0f / 1600.0f, 1e-4f);
}

TEST_F(WidgetsTest, ElasticEdgeReturnsTheContentAfterOverscroll) {
    GameObject* view = Box("View", nullptr, {0, 0}, {400, 200});
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1000, 200});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = crt;
    sr->vertical = false;
    sr->inertia = false;
    Drag(At({-100, 0}), At({100, 0}), 5);  // pull right past the start
    EXPECT_GT(crt->anchoredPosition().x, 0.0f);
    EXPECT_LT(crt->anchoredPosition().x, 200.0f);  // rubber band gives less than the pointer
    hw.Step(120);
    EXPECT_NEAR(crt->anchoredPosition().x, 0.0f, 0.5f);
}

// The disabled tint is worked out every frame from the groups above the button; it must follow
// every way those groups change, including the ones that change which groups there are.
TEST_F(WidgetsTest, ButtonTintFollowsTheGroupsAboveIt) {
    GameObject* panel = Box("Panel", nullptr, {0, 0}, {400, 400});
    GameObject* go = Box("Button", panel->transform(), {0, 0}, {100, 50});
    auto* button = go->AddComponent<Button>();
    Image* image = go->GetComponent<Image>();
    CanvasGroup* group = nullptr;
    CanvasGroup* second = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool interactable;
    };
    const std::vector<Change> changes = {
        {"no group", [] {}, true},
        {"a blocking group added above", [&] { (group = panel->AddComponent<CanvasGroup>())->interactable = false; }, false},
        {"the group lets input through", [&] { group->interactable = true; }, true},
        {"the group blocks again", [&] { group->interactable = false; }, false},
        {"the group disabled", [&] { group->SetEnabled(false); }, true},
        {"the group enabled", [&] { group->SetEnabled(true); }, false},
        {"the button moved out of the panel", [&] { go->transform()->SetParent(root, true); }, true},
        {"the button moved back", [&] { go->transform()->SetParent(panel->transform(), true); }, false},
        {"a second group on the panel (the first counts)", [&] { second = panel->AddComponent<CanvasGroup>(); }, false},
        {"the first group destroyed (the second counts)", [&] { Destroy(group); }, true},
        {"the second one blocks", [&] { second->interactable = false; }, false},
        {"the button's own group ignores the panel's", [&] { go->AddComponent<CanvasGroup>()->ignoreParentGroups = true; },
         true},
    };
    for (const Change& c : changes) {
        c.apply();
        hw.Step();
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.what;
        EXPECT_EQ(image->color, c.interactable ? button->normalColor : button->disabledColor) << c.what;
    }
}

}  // namespace
