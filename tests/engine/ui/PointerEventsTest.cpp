#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class PointerEventsTest : public uitest::UiFixture {
protected:
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre, Vector2 size, std::vector<std::string>& log) {
        GameObject* go = Box(name, parent, centre, size);
        auto* b = go->AddComponent<Button>();
        b->onClick.Add(b, [&log, name] { log.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(PointerEventsTest, TheTopmostTargetTakesTheClick) {
    // Later siblings draw on top and are hit first; children draw over their parents.
    MakeButton("under", nullptr, {0, 0}, {200, 200}, clicks);
    Button* over = MakeButton("over", nullptr, {50, 0}, {200, 200}, clicks);
    MakeButton("child", over->transform(), {0, 60}, {40, 40}, clicks);
    Tap(At({-80, 0}));  // only "under" is here
    Tap(At({0, 0}));    // both: "over" wins
    Tap(At({50, 60}));  // the child of "over"
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "over", "child"}));
}

TEST_F(PointerEventsTest, ElementsThatDoNotTakeThePointerAreSkipped) {
    MakeButton("under", nullptr, {0, 0}, {200, 200}, clicks);
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
    } cases[] = {
        {"raycastTarget off", [](GameObject* go) { go->GetComponent<Image>()->raycastTarget = false; }},
        {"inactive", [](GameObject* go) { go->SetActive(false); }},
        {"graphic disabled", [](GameObject* go) { go->GetComponent<Image>()->SetEnabled(false); }},
        {"group not blocking", [](GameObject* go) { go->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        clicks.clear();
        std::vector<std::string> overClicks;
        Button* over = MakeButton("over", nullptr, {0, 0}, {200, 200}, overClicks);
        c.make(over->gameObject());
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, std::vector<std::string>{"under"}) << c.what;
        EXPECT_TRUE(overClicks.empty()) << c.what;
        Destroy(over->gameObject());
        hw.Step();
    }
}

TEST_F(PointerEventsTest, ATransparentTopStillBlocksButANonInteractableButtonDoesNotClick) {
    MakeButton("under", nullptr, {0, 0}, {200, 200}, clicks);
    Button* over = MakeButton("over", nullptr, {0, 0}, {200, 200}, clicks);
    over->GetComponent<Image>()->color.a = 0.0f;  // invisible, but a target: like a touch area
    Tap(At({0, 0}));
    over->SetInteractable(false);
    Tap(At({0, 0}));
    GameObject* group = GameObject::Create("Group", root);
    group->AddComponent<RectTransform>();
    group->AddComponent<CanvasGroup>()->interactable = false;
    over->transform()->SetParent(group->transform(), true);
    over->SetInteractable(true);
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"over"});
}

TEST_F(PointerEventsTest, NoClickAfterADragAndTheDragCarriesPositionsAndDeltas) {
    GameObject* area = Box("TouchArea", nullptr, {0, 0}, {600, 400});
    auto* trig = area->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    std::vector<Vector2> deltas;
    Vector2 endPos;
    trig->onBeginDrag.Add(this, [&](PointerEventData&) { log.push_back("begin"); });
    trig->onDrag.Add(this, [&](PointerEventData& e) { deltas.push_back(e.delta); });
    trig->onEndDrag.Add(this, [&](PointerEventData& e) {
        log.push_back("end");
        endPos = e.position;
    });
    trig->onPointerClick.Add(this, [&](PointerEventData&) { log.push_back("click"); });
    Drag(At({0, 0}), At({100, 0}), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(deltas.empty());
    float total = 0;
    for (auto d : deltas) total += d.x;
    EXPECT_NEAR(total, 100.0f, 1e-3f);
    EXPECT_EQ(endPos, At({100, 0}));
    log.clear();
    Tap(At({10, 10}));
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    // A small wobble below the threshold is still a click.
    log.clear();
    Drag(At({0, 0}), At({4, 3}), 2);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

// A receiver that judges small movements itself clears useDragThreshold when the press may start a
// drag: its drag begins with the first move, so the same wobble is no click for it.
TEST_F(PointerEventsTest, AReceiverCanTakeTheDragFromTheFirstMove) {
    struct OwnJudge : Component, IInitializePotentialDragHandler {
        void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    };
    for (bool ownJudge : {false, true}) {
        SCOPED_TRACE(ownJudge);
        GameObject* area = Box("TouchArea", nullptr, {0, 0}, {600, 400});
        if (ownJudge) area->AddComponent<OwnJudge>();
        auto* trig = area->AddComponent<EventTrigger>();
        std::vector<std::string> log;
        Vector2 beganAt{-1.0f};
        trig->onBeginDrag.Add(this, [&](PointerEventData& e) {
            log.push_back("begin");
            beganAt = e.position;
        });
        trig->onEndDrag.Add(this, [&](PointerEventData&) { log.push_back("end"); });
        trig->onPointerClick.Add(this, [&](PointerEventData&) { log.push_back("click"); });
        Drag(At({0, 0}), At({4, 3}), 2);
        if (ownJudge) {
            EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
            EXPECT_EQ(beganAt, At({2, 1.5f}));
        } else {
            EXPECT_EQ(log, std::vector<std::string>{"click"});
        }
        // The flag is the press's own: the next press starts with the threshold again.
        log.clear();
        Tap(At({10, 10}));
        EXPECT_EQ(log, std::vector<std::string>{"click"});
        Destroy(area);
        hw.Step();
    }
}

TEST_F(PointerEventsTest, ADragThroughAButtonReachesTheDragHandlerAboveAndCancelsTheClick) {
    GameObject* list = Box("List", nullptr, {0, 0}, {600, 400});
    auto* trig = list->AddComponent<EventTrigger>();
    int drags = 0;
    trig->onDrag.Add(this, [&](PointerEventData&) { ++drags; });
    Button* b = MakeButton("item", list->transform(), {0, 0}, {100, 100}, clicks);
    Drag(At({0, 0}), At({0, 150}), 4);
    EXPECT_GT(drags, 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b->isPressed());
    // A press that leaves the button and comes back elsewhere does not click either.
    Input::QueuePointerDown(At({0, 0}));
    hw.Step();
    Input::QueuePointerUp(At({250, 0}));
    hw.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerEventsTest, HigherSortingOrderCanvasWinsAndMasksClipHits) {
    MakeButton("low", nullptr, {0, 0}, {200, 200}, clicks);
    GameObject* top = GameObject::Create("TopCanvas");
    auto* c2 = top->AddComponent<Canvas>();
    c2->sortingOrder = 5;
    MakeButton("high", top->transform(), {0, 0}, {100, 100}, clicks);
    Tap(At({0, 0}));
    // Clipped by a mask: the part of the button outside the viewport takes nothing.
    GameObject* view = Box("Viewport", nullptr, {300, 0}, {100, 100});
    view->GetComponent<Image>()->raycastTarget = false;
    view->AddComponent<RectMask2D>();
    MakeButton("clipped", view->transform(), {60, 0}, {100, 100}, clicks);
    Tap(At({320, 0}));   // inside the mask and the button
    Tap(At({390, 0}));   // inside the button only
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "clipped"}));
}

TEST_F(PointerEventsTest, CameraCanvasIsHitThroughItsCamera) {
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({100, 50, -300});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    canvas->UpdateLayout();
    Button* b = MakeButton("b", nullptr, {-320, 180}, {100, 100}, clicks);
    // The UI camera's conversions agree with the rect: its world centre projects to the tap point.
    const Vector3 s = cam->WorldToScreenPoint(b->transform()->position());
    EXPECT_NEAR(s.x, 320, 0.01f);
    EXPECT_NEAR(s.y, 540, 0.01f);
    Tap({330, 530});
    Tap({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    // Screen to world at depth 0 on the UI camera, then back into the canvas plane, lands on b.
    const Vector3 w = cam->ScreenToWorldPoint(Vector3(320, 540, 0));
    const Vector3 local = b->transform()->InverseTransformPoint(w);
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
}

TEST_F(PointerEventsTest, HandlersThatDestroyTheirObjectDoNotBreakRouting) {
    GameObject* go = Box("Self", nullptr, {0, 0}, {100, 100});
    auto* trig = go->AddComponent<EventTrigger>();
    int ups = 0;
    trig->onPointerDown.Add(this, [&](PointerEventData&) { Destroy(go); });
    trig->onPointerUp.Add(this, [&](PointerEventData&) { ++ups; });
    Input::QueuePointerDown(At({0, 0}));
    hw.Step();
    Input::QueuePointerUp(At({0, 0}));
    hw.Step();
    EXPECT_EQ(ups, 0);
}

}  // namespace
