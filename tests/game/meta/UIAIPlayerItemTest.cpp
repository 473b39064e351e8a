/*
 * Checks the list of computer opponents: which entries are open, how locked ones look, and what a
 * press on either does. The fixture builds the list under a bare canvas with a callback that
 * collects the chosen ids, and the test presses the entries' buttons directly. Unlocking changes
 * only the shared battle data, so the list has to be refreshed before its entries show it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/UIAIPlayerItem.h"
#include "game/meta/UIAIPlayerList.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

class OpponentList : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        BattleInfoMgr::ResetForTests();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        list = UIAIPlayerList::Build(canvas->transform(), [this](const BattleInfo& b) { chosen.push_back(b.id); });
        w.Step();
    }
    void TearDown() override {
        // The tip hook is static and the test's lambda refers to a local vector, so it must not
        // outlive the test.
        UIAIPlayerItem::showTopTip = nullptr;
        BattleInfoMgr::ResetForTests();
    }
    // Entries are found by object name, "Opponent" and the id; the result is null when the list
    // has no such entry.
    UIAIPlayerItem* Entry(int id) {
        engine::GameObject* go = engine::GameObject::Find("Opponent" + std::to_string(id));
        return go ? go->GetComponent<UIAIPlayerItem>() : nullptr;
    }
    testsupport::TempDataDir dir;
    testsupport::HeadlessWorld w;
    engine::GameObject* list = nullptr;
    std::vector<int> chosen;
};

TEST_F(OpponentList, OpenEntriesAreChosenAndLockedOnesSayWhy) {
    // Opponent 2 is the locked example below, so the table needs at least three rows.
    ASSERT_EQ(BattleInfoMgr::battleInfos().size() > 2, true);
    std::vector<std::string> tips;
    UIAIPlayerItem::showTopTip = [&](const std::string& t) { tips.push_back(t); };
    UIAIPlayerItem* open = Entry(0);
    UIAIPlayerItem* locked = Entry(2);
    ASSERT_TRUE(open && locked);
    EXPECT_FALSE(open->lockImg->gameObject()->activeSelf());
    EXPECT_TRUE(locked->lockImg->gameObject()->activeSelf());
    EXPECT_EQ(open->fee->text(), "费用:" + std::to_string(BattleInfoMgr::GetInfo(0)->fee));
    EXPECT_EQ(locked->chipsLbl->color, engine::Color(0.227451f, 0.227451f, 0.227451f, 1));
    EXPECT_EQ(open->prizeTop, engine::Color(1, 1, 47 / 255.0f, 1));
    EXPECT_LT(locked->bgImg->color.r, open->bgImg->color.r) << "a locked entry is greyed";

    // A locked entry's button still takes the press, but it leads to one tip and not to the
    // callback.
    locked->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(chosen.empty());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_FALSE(tips[0].empty());
    open->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(chosen, std::vector<int>{0});

    // A win over opponent 1 opens opponent 2 in the list shown again.
    BattleInfoMgr::UnlockNextLevel(1);
    // The refresh updates the existing entries, so the pointer taken before the unlock is used
    // again.
    UIAIPlayerList::Refresh(list);
    EXPECT_FALSE(locked->lockImg->gameObject()->activeSelf());
    EXPECT_EQ(locked->bgImg->color, open->bgImg->color);
    locked->gameObject()->GetComponent<engine::Button>()->Press();
    // Opponent 2 appears once, after the earlier 0: the press made while it was locked left
    // nothing behind.
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
}

}  // namespace
