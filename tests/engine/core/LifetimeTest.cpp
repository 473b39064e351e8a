// Deferred destroy, weak handles, scene changes and objects kept across them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testsupport::HeadlessWorld;

namespace {

// Counts hooks across all its instances. The counters are static and carry over from one test to
// the next, so a test that reads them must set them to zero first.
class Marker : public Component {
public:
    static inline int destroyed = 0;
    static inline int started = 0;
    void Start() override { ++started; }
    void OnDestroy() override { ++destroyed; }
};

// Handles are taken on the parent, its child and the child's component, but only the parent is
// destroyed. The name lookup fails at once, while the handles go empty when the frame ends, so
// code holding a handle can still reach the object until then.
TEST(Lifetime, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Marker* m = child->AddComponent<Marker>();
    Handle<GameObject> hp(parent), hc(child);
    Handle<Marker> hm(m);

    Destroy(parent);
    EXPECT_TRUE(hp) << "still there until the frame ends";
    EXPECT_EQ(GameObject::Find("parent"), nullptr) << "but no longer found";
    hw.Step();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hm);
    EXPECT_EQ(hm.Get(), nullptr);
}

TEST(Lifetime, DestroyingAComponentLeavesTheObject) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    GameObject* go = GameObject::Create("a");
    Handle<Marker> hm(go->AddComponent<Marker>());
    Destroy(hm.Get());
    hw.Step();
    EXPECT_FALSE(hm);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

// The delay of 0.55 s lies midway between five steps (0.5 s) and six (0.6 s), so rounding in the
// summed frame times can't tip the result either way.
TEST(Lifetime, DelayedDestroyWaitsScaledSeconds) {
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Handle<GameObject> h(GameObject::Create("a"));
    Destroy(h.Get(), 0.55f);
    hw.Step(5);
    EXPECT_TRUE(h);
    hw.Step(1);
    EXPECT_FALSE(h);
}

// The counts trace the scene change. The first frame starts the markers on "old" and "keep",
// giving 2. The load destroys just "old", giving 1 destroyed. The marker on "new" is started by
// the frame after the load, giving 3; "keep" is not started again.
TEST(Lifetime, SceneChangeKeepsPersistentObjectsAndStartsTheNewScene) {
    HeadlessWorld hw;
    Marker::destroyed = Marker::started = 0;
    hw.LoadScene(0, [] {
        GameObject::Create("old")->AddComponent<Marker>();
        auto* keep = GameObject::Create("keep");
        keep->AddComponent<Marker>();
        // Not marked itself: it must survive the load through its parent alone.
        GameObject::Create("keepChild", keep->transform());
        DontDestroyOnLoad(keep);
    });
    SceneManager::RegisterScene(1, "Next", [](Scene&) { GameObject::Create("new")->AddComponent<Marker>(); });
    hw.Step();
    EXPECT_EQ(Marker::started, 2);
    Handle<GameObject> old(GameObject::Find("old")), keep(GameObject::Find("keep"));

    SceneManager::LoadScene(1);
    EXPECT_TRUE(old) << "the load waits for the end of the frame";
    hw.Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(keep);
    EXPECT_NE(GameObject::Find("keep/keepChild"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    ASSERT_NE(GameObject::Find("new"), nullptr);
    EXPECT_EQ(Marker::started, 2) << "new scene's components start before its first frame";
    hw.Step();
    EXPECT_EQ(Marker::started, 3);
}

// The returned operation can be polled: isDone is still false right after the call and turns true
// in the step that carries out the load.
TEST(Lifetime, AsyncLoadReportsDone) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    SceneManager::RegisterScene(1, "Next", [](Scene&) { GameObject::Create("new"); });
    auto op = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    hw.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("new"), nullptr);
}

// Markers sit on the root and the leaf but not on the middle object, so a search from the middle
// must go down to find one and up to find the other. Searches include the object they start from:
// the leaf finds its own marker and the root's, which makes 2.
TEST(Lifetime, FindsComponentsOnSelfChildrenAndParents) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    auto* root = GameObject::Create("8Ball");
    auto* mid = GameObject::Create("OtherObjects", root->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    Marker* onRoot = root->AddComponent<Marker>();
    Marker* onLeaf = leaf->AddComponent<Marker>();

    EXPECT_EQ(GameObject::Find("8Ball/OtherObjects"), mid);
    EXPECT_EQ(GameObject::Find("/8Ball/OtherObjects/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/OtherObjects"), nullptr) << "a leading slash means a root";
    EXPECT_EQ(GameObject::Find("OtherObjects"), mid);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(leaf->GetComponentsInParent<Marker>().size(), 2u);
    // Switching off the middle object hides the leaf below it as well. The default search from the
    // root drops from 2 markers to 1, and passing true brings the hidden one back.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("8Ball/OtherObjects"), nullptr) << "inactive objects are not found";
}

}  // namespace
