/*
 * Checks the item bar of the battle screen: what a press spends, which shot setting it changes,
 * and when the buttons come back on. The fixture builds a whole battle and looks the bar up in it;
 * presses go through the real buttons, and their effects are read from the shared item store and
 * the shot settings. A new turn is started by calling the rules directly, which turns held items
 * on again and ends the spin item's effect. The last test runs a battle against the computer
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/core/GameConfig.h"
#include "game/meta/EternalNode.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/UIToolBar.h"
#include "game/meta/UIToolBarItem.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/sim/BattleDriver.h"
#include "game/table/GameManager.h"
#include "tests/support/BattleWorld.h"

using namespace game;

namespace {

class ToolBar : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        // The flag is static and other tests here switch it off, so it is set again for each test.
        EternalNode::bShowPropTip = true;
        bw = std::make_unique<testsupport::BattleWorld>();
        engine::GameObject* go = engine::GameObject::Find("ItemToolBar");
        // A fatal failure in SetUp skips the test body, so the tests can use the bar without
        // checking it.
        ASSERT_NE(go, nullptr) << "the HUD has the bar";
        bar = go->GetComponent<UIToolBar>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The battle is taken down before the item store and the settings its bar reads are reset.
        bw.reset();
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
    }
    UIToolBarItem* Item(int id) {
        for (auto& h : bar->toolItems())
            if (h && h->itemId == id) return h.Get();
        return nullptr;
    }
    static void Press(UIToolBarItem* item) { item->gameObject()->GetComponent<engine::Button>()->Press(); }
    static std::string Shown(UIToolBarItem* item) { return item->txtNumber->text(); }
    // A button of the first-press window, when it is open.
    static engine::Button* WindowButton(const char* name) {
        engine::GameObject* wnd = engine::GameObject::Find("UseItemConfirm");
        if (!wnd) return nullptr;
        // Depth-first walk over the window and everything below it, with a stack of its own. Null
        // means that the window is closed, or that nothing in it has the name.
        std::vector<engine::Transform*> stack{wnd->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject()->name() == name) return t->gameObject()->GetComponent<engine::Button>();
            for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        }
        return nullptr;
    }
    std::unique_ptr<testsupport::BattleWorld> bw;
    UIToolBar* bar = nullptr;
};

TEST_F(ToolBar, TheStarterPackShowsAndAPressTunesOneShotPerTurn) {
    ASSERT_EQ(bar->toolItems().size(), 3u);
    for (int id : {2, 3, 4}) {
        ASSERT_NE(Item(id), nullptr) << id;
        EXPECT_EQ(Shown(Item(id)), "3");
        EXPECT_TRUE(Item(id)->enableBtn());
    }

    // The first press of the run explains the item; only confirming uses it.
    Press(Item(4));
    // The window is looked for only after a frame; up to the confirmation neither the count nor
    // the guideline may change.
    bw->hw().Step();
    ASSERT_NE(WindowButton("Use"), nullptr);
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 3);
    EXPECT_EQ(ConstantData::GuidelineLength, 60);
    WindowButton("Use")->Press();
    bw->hw().Step();
    EXPECT_EQ(WindowButton("Use"), nullptr) << "the window closed";
    EXPECT_EQ(ConstantData::GuidelineLength, 280);
    EXPECT_EQ(Shown(Item(4)), "2");
    EXPECT_FALSE(Item(4)->enableBtn());
    // The button is off now, so this second press must not spend a unit: the count stays at 2.
    Press(Item(4));
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 2) << "one of a kind per turn";

    // Later presses use the item at once.
    const float impulse = ConstantData::MaxImpulse();
    // A different item in the same turn still works, so the limit holds per kind. It also skips
    // the window, which was shown once already.
    Press(Item(2));
    bw->hw().Step();
    EXPECT_EQ(WindowButton("Use"), nullptr);
    EXPECT_FLOAT_EQ(ConstantData::MaxImpulse(), impulse + 20);
    EXPECT_EQ(Shown(Item(2)), "2");

    bw->rules()->TurnBegin();
    EXPECT_TRUE(Item(4)->enableBtn()) << "the next turn turns the held items on again";
    EXPECT_TRUE(Item(2)->enableBtn());
}

TEST_F(ToolBar, TheLastUnitLeavesTheButtonOffAtTheNextTurn) {
    // Without the explanation window each press uses the item at once, so no step or confirmation
    // is needed in the loop.
    EternalNode::bShowPropTip = false;
    for (int k = 3; k > 0; --k) {
        Press(Item(3));
        EXPECT_EQ(Shown(Item(3)), std::to_string(k - 1));
        EXPECT_FLOAT_EQ(ConstantData::angularDrag(), 1.0f);
        bw->rules()->TurnBegin();
        EXPECT_FLOAT_EQ(ConstantData::angularDrag(), GameConfig::ANGULAR_VELOCITY_DRAG) << "the spin item lasts one turn";
    }
    // The entry is removed from the store rather than kept with a count of 0, while the bar still
    // shows the item, switched off.
    EXPECT_EQ(ItemMgr::instance().GetItem(3), nullptr);
    EXPECT_EQ(Shown(Item(3)), "0");
    EXPECT_FALSE(Item(3)->enableBtn());
}

}  // namespace

namespace {

// Against the computer, the player's items wait for the player's own turn.
TEST(ToolBarAgainstTheComputer, NoItemIsSpentOnTheComputersShot) {
    testsupport::TempDataDir dir;
    ConstantData::ResetForTests();
    ItemMgr::ResetForTests();
    EternalNode::bShowPropTip = false;
    BattleDriver::Options o;
    o.type = GameType::AI;
    o.seed = 3;
    BattleDriver battle(o);
    // The lambda runs in the battle's world, where the rules and the scene objects are found. A
    // failed ASSERT leaves only the lambda, so the resets after it still run.
    battle.In([] {
        auto* rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
        ASSERT_NE(rules, nullptr);
        auto* item = engine::GameObject::Find("Item4")->GetComponent<UIToolBarItem>();
        const std::vector<BasePlayer*> players = rules->Players();
        ASSERT_EQ(std::count_if(players.begin(), players.end(), [](BasePlayer* p) { return p->IsComputer(); }), 1);
        for (size_t i = 0; i < players.size(); ++i) {
            rules->SetCurPlayerIndex(static_cast<int>(i));
            const int before = ItemMgr::instance().CountOf(4);
            // Forced on for both players, since the person's press switches it off and no turn
            // begins in between. The computer's turn is then the only thing left that can refuse
            // the press.
            item->SetEnableBtn(true);
            item->gameObject()->GetComponent<engine::Button>()->Press();
            EXPECT_EQ(ItemMgr::instance().CountOf(4), players[i]->IsComputer() ? before : before - 1) << i;
        }
    });
    ItemMgr::ResetForTests();
    ConstantData::ResetForTests();
}

}  // namespace
