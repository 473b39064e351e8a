// The front door in a headless world: scene 0 to the home screen, its start-up, the pages and
// what the mode buttons charge, and the way back from a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ai/AIPlayer.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/core/StoredSettings.h"
#include "game/meta/AchieveSubject.h"
#include "game/meta/UIActivity.h"
#include "game/meta/UILucky.h"
#include "game/meta/UIRankPanel.h"
#include "game/meta/UIShopPanel.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GlobalInitialization.h"
#include "game/scenes/PrivacyScene.h"
#include "game/storage/MissionRecords.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/ChapterCities.h"
#include "game/ui/CountdownText.h"
#include "game/ui/LaunchUIController.h"
#include "game/ui/ScrollRectSnapElement.h"
#include "game/ui/TextDialog.h"
#include "game/ui/UIAIPlayerItem.h"
#include "tests/support/HeadlessWorld.h"

namespace game {
namespace {

// Plays the launch scene in a headless world and checks which page the home screen settles on,
// what its buttons charge and which scene follows. A test usually calls EnterHome, then the
// controller's own methods in place of touches, and steps the world so that animations, dialogs
// and scene loads can happen. The pieces meet in static state that outlives a scene: ConstantData
// holds the currencies and the BattleSceneType that picks the page on return, GameManager holds
// the game type, and LaunchUIController and GlobalInitialization hold replaceable callbacks. That
// state is therefore reset around every test.
class FrontDoor : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        LevelDataIndex::CurrentLevel.reset();
        GameManager::GType = GameType::None;
        GlobalInitialization::steps = {};
        LaunchUIController::slots = {};
        SetSceneVisuals(false);
        RegisterScenes();
    }
    void TearDown() override {
        // The callbacks may hold references to a finished test's locals, such as calls or quits,
        // so they are dropped here before a later test could reach them.
        GlobalInitialization::steps = {};
        LaunchUIController::slots = {};
        ConstantData::ResetForTests();
        GameManager::GType = GameType::None;
    }

    // Looked up afresh on each call, because coming back from a battle builds a new controller; a
    // pointer kept from before the battle must not be used after it. Null means no home screen is
    // up.
    LaunchUIController* Home() { return LaunchUIController::instance(); }
    // Gives an empty string while there is no controller or animator, so RunUntil can poll it
    // right through a scene change.
    std::string Page() {
        LaunchUIController* c = Home();
        return c && c->m_Animator ? c->m_Animator->currentStateName() : std::string();
    }
    // Loads the launch scene and runs until its page has settled (the loading page takes 1 s).
    void EnterHome(const std::string& page = "MainLoop") {
        hw.LoadScene(kLaunchScene);
        // The page name is printed on failure to show where the screen got stuck. A failed ASSERT
        // leaves only this helper, and the calling test goes on with its next line.
        ASSERT_TRUE(hw.RunUntil([&] { return Page() == page; }, 200)) << "on " << Page();
        hw.Step(20);
    }
    // The battle's UI controller stands for the battle itself: it exists only once the battle
    // scene has been built, so polling this waits out the load.
    bool InBattle() { return BaseUIController::Instance() != nullptr; }
    // How far a card's middle is from its scroll view's, in screen units.
    static float CentreOffset(engine::Component* card) {
        auto centre = [](engine::Component* c) {
            // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the
            // middle: 100 and 300 give 200. World corners make card and view comparable although
            // they have different parents.
            const auto corners = c->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
            return (corners[0].x + corners[2].x) * 0.5f;
        };
        engine::RectTransform* view = card->gameObject()->GetComponentInParent<engine::ScrollRect>()->gameObject()->GetComponent<engine::RectTransform>();
        return centre(card) - centre(view);
    }

    // Declared before the world, so it is created first and destroyed last; the world never
    // outlives the data directory.
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
};

TEST_F(FrontDoor, TheNoticeOnceAcceptedIsNotShownAgain) {
    hw.LoadScene(kPrivacyScene);
    hw.Step(5);
    YinSi* notice = engine::GameObject::Find("Privacy")->GetComponent<YinSi>();
    ASSERT_NE(notice, nullptr);
    notice->Refuse();
    // A full second is run so that a scene change wrongly started by the refusal would have time
    // to show.
    hw.RunSeconds(1.0f);
    EXPECT_EQ(Home(), nullptr) << "refusing goes nowhere";
    notice->Accept();
    EXPECT_EQ(StoredSettings::Get(StoredKeys::YinSi), 1);
    // Stops half a second short of the 2 s wait; the RunUntil below then covers the rest.
    hw.RunSeconds(1.5f);
    EXPECT_EQ(Home(), nullptr) << "the launch scene waits 2 s after the acceptance";
    EXPECT_TRUE(hw.RunUntil([&] { return Home() != nullptr; }, 60));

    // The next start goes straight through.
    hw.LoadScene(kPrivacyScene);
    // Two steps are far less than the 2 s wait after an acceptance, so the home screen can only be
    // here because the stored answer skipped the notice.
    hw.Step(2);
    EXPECT_NE(Home(), nullptr);
}

TEST_F(FrontDoor, StartUpRunsInItsOrderAndMakesOneWindowCanvas) {
    std::vector<std::string> calls;
    GlobalInitialization::steps.loadAchieveRecords = [&] {
        // Between the quick-fire record and the statistics.
        EXPECT_NE(ConstantData::quickFireRecords(), nullptr);
        // Inside the lambda a failed ASSERT returns before the push_back, so AchieveRecords would
        // also be absent from calls and the order check below would fail too.
        ASSERT_FALSE(GlobalInitialization::trace().empty());
        EXPECT_EQ(GlobalInitialization::trace().back(), "QuickFirePlayer.PlayerData");
        calls.push_back("AchieveRecords");
    };
    // Filled from the last to the first: the order is the start-up's, not the filler's.
    for (int m = GlobalInitialization::kManagers - 1; m >= 0; --m)
        GlobalInitialization::steps.managers[m] = [&calls, m] {
            // The index m is captured by value because the loop goes on changing it, while calls
            // is captured by reference so that all the steps write to one list.
            calls.push_back(GlobalInitialization::ManagerName(static_cast<GlobalInitialization::Manager>(m)));
        };
    EnterHome();
    const std::vector<std::string> expected = {"AchieveRecords", "ItemInfoMgr", "BattleInfoMgr", "ShopInfoMgr", "LuckyConfig",
                                               "RankConfig",     "CommonConfig", "DayRecord",    "GiftMgr"};
    EXPECT_EQ(calls, expected);
    std::vector<std::string> trace = GlobalInitialization::trace();
    // Guards the begin() + 4 below, which would run past the end of a shorter trace.
    ASSERT_GE(trace.size(), 4u);
    // Only the first four entries and the last one are pinned; the order of the managers in
    // between is checked through calls.
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4),
              (std::vector<std::string>{"MissionRecords", "QuickFirePlayer.PlayerData", "AchieveRecords", "GameStatistics"}));
    EXPECT_EQ(trace.back(), "BGM MenuMusic");
    engine::GameObject* window = GameManager::WindowCanvas();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(engine::GameObject::Find("CanvasLaunch"), Home()->gameObject());

    // A second entry (back from a game) keeps the one window canvas.
    ConstantData::BattleSceneType = ConstantData::ToPratice;
    EnterHome("PraticeLoop");
    EXPECT_EQ(GameManager::WindowCanvas(), window);
    int windows = 0;
    // A destroyed object can stay in the world's list until its removal is carried out, so those
    // pending are not counted.
    for (const auto& go : hw.world().objects())
        if (go->name() == "WindowCanvas" && !go->IsDestroyPending()) ++windows;
    EXPECT_EQ(windows, 1);
    trace = GlobalInitialization::trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "WindowCanvas"), 0);
}

TEST_F(FrontDoor, ReturningReadsTheMissionRecordsAgainIntoTheSameRecord) {
    EnterHome();
    MissionRecords* before = ConstantData::missionRecords();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetTotalStar(), 0) << "nothing stored: no stars";
    // A battle elsewhere wrote a record to the store.
    MissionRecords written;
    // This separate object reaches the game only as JSON in the store, so the stars found in the
    // old record later must have been read from there.
    written.Record("1-2", 3, 900);
    written.RecordOpenLevel(1, 3);
    StoredSettings::Set(StoredKeys::MissionRecords, written.ToJson());
    ConstantData::BattleSceneType = ConstantData::ToLevel;
    EnterHome("LevelLoop");
    // The address must stay the same, because code that kept the pointer from the first entry
    // would otherwise be left with a stale record.
    EXPECT_EQ(ConstantData::missionRecords(), before);
    EXPECT_EQ(before->GetStar("1-2"), 3);
    EXPECT_EQ(before->GetOpenLevel(1), 3);
}

TEST_F(FrontDoor, TheLevelGridReopensOnThePageOfTheTracedLevelWithLocksFromTheOpenLevel) {
    auto records = std::make_shared<MissionRecords>();
    records->Record("1-3", 2, 800);
    records->RecordOpenLevel(1, 12);
    StoredSettings::Set(StoredKeys::MissionRecords, records->ToJson());
    ConstantData::LevelDatas = LevelDataIndex::Shipped();
    // The traced level picks the page of the grid and the open level sets the locks. Both are put
    // in place before the scene loads, since the grid is built from them on entry.
    ConstantData::LevelDatas->TracingLevel("1-12");
    ConstantData::BattleSceneType = ConstantData::ToLevel;
    EnterHome("LevelLoop");
    LaunchUIController* home = Home();
    EXPECT_TRUE(home->levelPage2());
    const std::vector<ChapterLevel*> buttons = home->LevelButtons();
    // Both pages are in one list and level n sits at index n - 1: index 2 is level 1-3 with its
    // two stars, index 11 is level 12, index 12 is level 13.
    ASSERT_EQ(buttons.size(), 20u);
    EXPECT_EQ(buttons[2]->litStars(), 2);
    EXPECT_EQ(buttons[0]->litStars(), 0);
    EXPECT_FALSE(buttons[11]->locked()) << "level 12 is open";
    EXPECT_TRUE(buttons[12]->locked()) << "level 13 is not";
    EXPECT_EQ(buttons[12]->text->text(), "13");
    EXPECT_EQ(buttons[12]->gameObject()->name(), "Level-13");

    // A locked level does not start.
    buttons[12]->OnClick();
    hw.Step(5);
    // A start would have set sceneChanging, so false after five steps shows that the click was
    // dropped.
    EXPECT_FALSE(home->sceneChanging());

    // Back: the carousel, then the main page.
    home->HandleBackKey();
    hw.Step(2);
    EXPECT_EQ(Page(), "MissionLoop");
    home->HandleBackKey();
    hw.Step(2);
    EXPECT_EQ(Page(), "MainLoop");
}

TEST_F(FrontDoor, ASideChapterCardIsCentredOnTheFirstClickAndOpenedOnTheSecond) {
    EnterHome();
    LaunchUIController* home = Home();
    home->ClickMission();
    hw.Step(30);
    ASSERT_EQ(Page(), "MissionLoop");
    // Cards are counted from 0 and chapters from 1, so m_ChapterCities[1] is chapter 2 and
    // LoadedChapter becomes 2 below.
    ASSERT_EQ(home->m_ChapterCities.size(), 3u);
    ScrollRectSnapElement* snap = home->m_ChapterSnapElement.Get();
    EXPECT_EQ(snap->currentIndex(), 0);
    EXPECT_NEAR(CentreOffset(home->m_ChapterCities[0].Get()), 0.0f, 1.0f) << "the first card starts in the middle";
    ChapterCities* second = home->m_ChapterCities[1].Get();
    // Nothing is stored in this test, so there are 0 stars. The mask does not stop the card from
    // opening: the second click below still reaches the level grid.
    EXPECT_TRUE(second->lockMask->activeSelf()) << "chapter 2 wants 30 stars";
    home->LoadLevel(second);
    // Gives the snap time to finish; the step must be back to None before the card's position
    // means anything.
    hw.Step(40);
    EXPECT_EQ(Page(), "MissionLoop") << "the first click only centres the card";
    EXPECT_EQ(ConstantData::LoadedChapter, 2);
    EXPECT_EQ(snap->currentIndex(), 1);
    EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::None);
    EXPECT_NEAR(CentreOffset(second), 0.0f, 1.0f) << "the card sits in the middle";
    home->LoadLevel(second);
    hw.Step(30);
    EXPECT_EQ(Page(), "LevelLoop");
}

TEST_F(FrontDoor, AnOpponentsFeeIsRefusedOneChipShortAndTakenWhenItIsThere) {
    EnterHome();
    LaunchUIController* home = Home();
    home->ClickBattle();
    hw.Step(30);
    ASSERT_EQ(home->m_AIPlayerItems.size(), 10u);
    UIAIPlayerItem* student = home->m_AIPlayerItems[1].Get();
    // The rest of the test relies on this fee: 99 chips is one short and 100 is exactly enough,
    // which leaves 0.
    ASSERT_EQ(student->battleInfo().fee, 100);
    EXPECT_FALSE(student->locked());
    ASSERT_NE(student->portrait->sprite, nullptr);
    EXPECT_EQ(student->portrait->sprite->name(), "Title_" + student->battleInfo().name);
    EXPECT_TRUE(home->m_AIPlayerItems[2]->locked()) << "the table locks opponent 2 until the ladder says otherwise";

    ConstantData::SetChips(99);
    EXPECT_FALSE(home->ChallengeOpponent(student->battleInfo()));
    EXPECT_EQ(ConstantData::chips(), 99);
    // A refusal must leave the game type alone as well as the chips, or the next scene load could
    // take it for a chosen battle.
    EXPECT_EQ(GameManager::GType, GameType::None);
    ASSERT_FALSE(TextDialog::DialogsList().empty());
    EXPECT_EQ(TextDialog::DialogsList().back()->m_Text->text(), "筹码不足！");
    home->HandleBackKey();  // the back key closes the tip first
    hw.Step(30);
    EXPECT_TRUE(TextDialog::DialogsList().empty());
    // Still the opponent list: the back key was used up by the tip and did not also leave the
    // page.
    EXPECT_EQ(Page(), "AILoop");

    ConstantData::SetChips(100);
    EXPECT_TRUE(home->ChallengeOpponent(student->battleInfo()));
    // The fee is gone as soon as the challenge is accepted, while the curtain is still rising and
    // before the battle scene exists.
    EXPECT_EQ(ConstantData::chips(), 0);
    EXPECT_EQ(GameManager::GType, GameType::AI);
    EXPECT_EQ(ConstantData::BattleSceneType, ConstantData::ToAI);
    // The battle learns its opponent from this static, so it has to be set before the scene
    // changes.
    EXPECT_EQ((*AIPlayer::curBattleInfo)->id, 1);
    EXPECT_TRUE(home->m_RiseMask->activeSelf()) << "the curtain rises";
    EXPECT_FALSE(InBattle());
    EXPECT_TRUE(hw.RunUntil([&] { return InBattle(); }, 60)) << "its end loads the battle";
}

TEST_F(FrontDoor, ALevelCostingNoStaminaSkipsTheCountdown) {
    EnterHome();
    LaunchUIController* home = Home();
    ConstantData::SetPhysical(5);
    auto free = std::make_shared<LevelData>();
    free->FileName = "4-1";  // no layout row: costs nothing
    ASSERT_TRUE(home->GoMisstion(free));
    EXPECT_EQ(ConstantData::physical(), 5);
    EXPECT_FALSE(home->m_LaunchMask->activeSelf());
    EXPECT_TRUE(home->m_RiseMask->activeSelf()) << "straight to the curtain";
    EXPECT_EQ(ConstantData::BattleSceneType, ConstantData::ToLevel);
    // The very same object is handed over, not a copy, as comparing shared pointers compares
    // addresses.
    EXPECT_EQ(LevelDataIndex::CurrentLevel, free);
}

TEST_F(FrontDoor, ALevelsStaminaIsTakenAndTheCountdownPlaysBeforeTheCurtain) {
    EnterHome();
    LaunchUIController* home = Home();
    auto level = LevelDataIndex::Shipped()->Item("1-20");  // costs 2
    ConstantData::SetPhysical(1);
    EXPECT_FALSE(home->GoMisstion(level));
    EXPECT_EQ(ConstantData::physical(), 1);
    ASSERT_FALSE(TextDialog::DialogsList().empty()) << "too little stamina: the dialog";
    // Pressing the dialog's button after a refusal must not start the level after all, which the
    // next check confirms.
    TextDialog::DialogsList().back()->OnClick();
    EXPECT_FALSE(home->sceneChanging());

    ConstantData::SetPhysical(2);
    ASSERT_TRUE(home->GoMisstion(level));
    // Exactly the price is enough: 2 - 2 leaves 0, the label reads 0/20, and the countdown shows
    // the charge as -2.
    EXPECT_EQ(ConstantData::physical(), 0);
    EXPECT_EQ(home->m_Physical->text(), "0/20");
    EXPECT_TRUE(home->m_LaunchMask->activeSelf());
    EXPECT_FALSE(home->m_RiseMask->activeSelf());
    EXPECT_EQ(home->m_CountdownText->m_PhysicalText->text(), "-2");
    // The extra 0.1 s carries the world past the last frame of the countdown, whose end starts the
    // curtain.
    hw.RunSeconds(CountdownText::kLength + 0.1f);
    EXPECT_TRUE(home->m_RiseMask->activeSelf());
    // Starting 1-20 also traces it: chapter 1 now points at level 20, which later decides the page
    // the grid reopens on.
    EXPECT_EQ(ConstantData::LevelDatas->GetLevelTraceInt(1), 20);
    EXPECT_TRUE(hw.RunUntil([&] { return InBattle(); }, 60));
    EXPECT_EQ(GameManager::BattleType(), GameType::Mission);
}

TEST_F(FrontDoor, TheBackKeyTakesAButtonThenADialogThenThePage) {
    EnterHome();
    LaunchUIController* home = Home();
    int quits = 0;
    LaunchUIController::slots.quit = [&] { ++quits; };

    // A panel's own back button first.
    engine::GameObject* panel = engine::GameObject::Create("BackButton", home->transform());
    int backs = 0;
    auto* b = panel->AddComponent<engine::Button>();
    // The first argument is the key under which the listener is registered; the button serves as
    // its own key.
    b->onClick.Add(b, [&] { ++backs; });
    TextDialog::Show("一个对话框", nullptr);
    home->HandleBackKey();
    EXPECT_EQ(backs, 1);
    // The dialog is still open, so one press was taken by one layer only.
    EXPECT_EQ(TextDialog::DialogsList().size(), 1u);
    engine::Destroy(panel);
    // Destroy is carried out later, so a step is needed or the next press would still find this
    // button.
    hw.Step();
    // Then the dialog.
    home->HandleBackKey();
    EXPECT_TRUE(TextDialog::DialogsList().empty());
    EXPECT_EQ(Page(), "MainLoop");
    // Then the page: on the main page it asks before leaving.
    hw.Step(20);
    home->HandleBackKey();
    ASSERT_EQ(TextDialog::DialogsList().size(), 1u);
    EXPECT_EQ(quits, 0);
    // The quit slot runs from the dialog's button, not from the back key, which is why quits was
    // still 0 above.
    TextDialog::DialogsList().back()->OnClick();
    EXPECT_EQ(quits, 1);
    hw.Step(20);
    home->ClickPratice();
    hw.Step(20);
    home->HandleBackKey();
    hw.Step(2);
    EXPECT_EQ(Page(), "MainLoop");
}

TEST_F(FrontDoor, SideButtonsOpenTheGamesPanelsAndAnEmptySlotSaysSo) {
    EnterHome();
    // The panels the start-up connected, each under the home screen.
    Home()->OpenShop();
    EXPECT_NE(Home()->gameObject()->GetComponentInChildren<UIShopPanel>(), nullptr);
    Home()->OpenAchieve();
    EXPECT_NE(Home()->gameObject()->GetComponentInChildren<AchieveSubject>(), nullptr);
    Home()->OpenRank();
    EXPECT_NE(Home()->gameObject()->GetComponentInChildren<UIRankPanel>(), nullptr);
    Home()->OpenLucklyPanel();
    EXPECT_NE(Home()->gameObject()->GetComponentInChildren<UILucky>(), nullptr);
    Home()->OpenActivityPanel();
    EXPECT_NE(Home()->gameObject()->GetComponentInChildren<UIActivity>(), nullptr);

    // The back key closes the newest panel first, one a press, and only then asks to quit.
    auto open = [&] {
        // Counts only the shop and the activity, the first and the last of the five panels opened,
        // so both ends of the closing order can be watched.
        int n = 0;
        for (engine::Component* c : {static_cast<engine::Component*>(Home()->gameObject()->GetComponentInChildren<UIShopPanel>()),
                                     static_cast<engine::Component*>(Home()->gameObject()->GetComponentInChildren<UIActivity>())})
            if (c && c->gameObject()->activeInHierarchy()) ++n;
        return n;
    };
    ASSERT_EQ(open(), 2);
    Home()->HandleBackKey();
    hw.Step(30);
    EXPECT_EQ(Home()->gameObject()->GetComponentInChildren<UIActivity>(), nullptr) << "the activity, opened last, closes first";
    Home()->HandleBackKey();
    hw.Step(30);
    // Achievements, rank and lucky draw were opened between those two, so more presses are needed.
    // The loop ends because each press removes a panel together with its button.
    while (engine::GameObject::Find("BackButton")) {
        Home()->HandleBackKey();
        hw.Step(30);
    }
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(Home()->transform()->Find("TextDialog"), nullptr) << "no quit question while a panel was open";

    // A button whose panel is missing tells the player so.
    LaunchUIController::slots.openShop = nullptr;
    Home()->OpenShop();
    engine::Transform* bar = Home()->transform()->Find("TopBar");
    ASSERT_NE(bar, nullptr) << "a tip drops in";
    engine::Text* text = bar->gameObject()->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Only the word for the shop is looked for, so the rest of the tip's wording can change
    // freely.
    EXPECT_NE(text->text().find("商店"), std::string::npos);

    // A badge shows while its slot says there is something to take.
    bool due = true;
    LaunchUIController::slots.achieveTip = [&] { return due; };
    // Nothing announces a change of due; the screen has to ask the slot again, and 61 steps leave
    // room for that. The lambda holds due by reference, so flipping it changes the next answer.
    hw.Step(61);
    EXPECT_TRUE(Home()->ahieveTipIcon->activeSelf());
    due = false;
    hw.Step(61);
    EXPECT_FALSE(Home()->ahieveTipIcon->activeSelf());
}

TEST_F(FrontDoor, BackFromAGameAgainstTheComputerReturnsToTheOpponentList) {
    EnterHome();
    Home()->ClickBattle();
    hw.Step(20);
    ConstantData::SetChips(500);
    ASSERT_TRUE(Home()->ChallengeOpponent(Home()->m_AIPlayerItems[0]->battleInfo()));
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle(); }, 60));
    hw.Step(5);
    EXPECT_EQ(GameManager::BattleType(), GameType::AI);

    // A retry plays the computer again.
    BaseUIController::Instance()->RestartScene();
    // The restart has only been asked for, so the old battle is still up and InBattle() is already
    // true. Waiting for a different HUD object is what proves that the new scene has arrived.
    engine::GameObject* oldHud = BaseUIController::Instance()->gameObject();
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle() && BaseUIController::Instance()->gameObject() != oldHud; }, 60));
    hw.Step(5);
    EXPECT_EQ(GameManager::BattleType(), GameType::AI);

    BaseUIController::Instance()->Back2MainScene();
    ASSERT_TRUE(hw.RunUntil([&] { return Home() != nullptr; }, 60));
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "AILoop"; }, 60));
    // The game type is cleared on the way back, so the next mode starts from a clean choice.
    EXPECT_EQ(GameManager::GType, GameType::None);
    EXPECT_EQ(ConstantData::chips(), 500 - 50) << "the fee once, the retry free";
    // The screen left behind no longer listens: a change of chips reaches only the new one.
    ConstantData::SetChips(777);
    // No step has run since SetChips, so the label still shows 500 - 50. It is between the two
    // values after 0.3 s and has arrived by 0.7 s.
    EXPECT_EQ(Home()->m_chipText->text(), "450") << "the figure rolls to a new value";
    hw.RunSeconds(0.3f);
    const int midway = std::stoi(Home()->m_chipText->text());
    EXPECT_GT(midway, 450);
    EXPECT_LT(midway, 777);
    hw.RunSeconds(0.4f);
    EXPECT_EQ(Home()->m_chipText->text(), "777");
    // One listener is left, the new screen's; a second would mean that the old screen never
    // unsubscribed.
    EXPECT_EQ(ConstantData::onChangeChips.Count(), 1u);
}

TEST_F(FrontDoor, BackFromQuickFireOpensTheMainPageAndFromTheStandardTableThePracticePage) {
    EnterHome();
    Home()->LoadQuickFire();
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle(); }, 60));
    EXPECT_EQ(GameManager::BattleType(), GameType::QuickFire);
    BaseUIController::Instance()->Back2MainScene();
    ASSERT_TRUE(hw.RunUntil([&] { return Home() != nullptr; }, 60));
    // Quick fire leaves no scene type behind, so the home screen starts as on a first entry, hence
    // the longer wait of 200.
    EXPECT_TRUE(ConstantData::BattleSceneType.empty());
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "MainLoop"; }, 200));
    hw.Step(20);

    Home()->LoadStandard();
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle(); }, 60));
    EXPECT_EQ(GameManager::BattleType(), GameType::Standard);
    BaseUIController::Instance()->Back2MainScene();
    // The standard table is reached from the practice page, so that is where the player lands
    // again.
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "PraticeLoop"; }, 120));
}

TEST_F(FrontDoor, AMissionRetryChargesItsStaminaAndRefusesWithTooLittle) {
    EnterHome();
    ConstantData::SetPhysical(20);
    ASSERT_TRUE(Home()->GoMisstion(LevelDataIndex::Shipped()->Item("1-20")));
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle(); }, 120));
    hw.Step(5);
    ConstantData::SetPhysical(1);
    // The return value tells whether the restart was accepted; on false the stamina is untouched
    // and the running battle stays.
    EXPECT_FALSE(BaseUIController::Instance()->RestartScene());
    EXPECT_EQ(ConstantData::physical(), 1);
    EXPECT_FALSE(TextDialog::DialogsList().empty());
    BaseUIController::Instance()->HandleBackKey();
    EXPECT_TRUE(TextDialog::DialogsList().empty()) << "the back key closes the dialog, not the game";
    // The menu is still hidden, so the key press stopped at the dialog.
    EXPECT_TRUE(BaseUIController::Instance()->menuHide());
    ConstantData::SetPhysical(2);
    // Taken before the restart this time, for the same reason: only a changed HUD shows that the
    // scene was really reloaded.
    engine::GameObject* oldHud = BaseUIController::Instance()->gameObject();
    EXPECT_TRUE(BaseUIController::Instance()->RestartScene());
    // A mission retry pays again, 2 - 2 = 0, unlike the retry against the computer, which is free.
    EXPECT_EQ(ConstantData::physical(), 0);
    ASSERT_TRUE(hw.RunUntil([&] { return InBattle() && BaseUIController::Instance()->gameObject() != oldHud; }, 60));
    hw.Step(5);
    EXPECT_EQ(GameManager::BattleType(), GameType::Mission);

    BaseUIController::Instance()->Back2MainScene();
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "LevelLoop"; }, 120));
    EXPECT_TRUE(Home()->levelPage2()) << "level 20 lives on page 2";
}

}  // namespace
}  // namespace game
