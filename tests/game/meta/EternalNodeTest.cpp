/*
 * Checks what runs in the background of the app: stamina that comes back with time, the timer of
 * the video button, the daily video allowances and the rewards for watched videos. A test fills
 * the store, sets the clock, builds a world and then calls Launch, which credits the time since
 * the stored quit moment; after that, stepping the world moves the timers. To see what was really
 * saved, the tests drop the open store and read it again, and the last one kills a real process to
 * do so.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/EternalNode.h"
#include "game/meta/MetaClock.h"
#include "game/table/GameManager.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// A local moment: the tests walk the calendar in local time, as the stored texts are.
std::time_t Local(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    // The tm fields count years from 1900 and months from 0. A tm_isdst of -1 leaves it to mktime
    // to decide whether summer time applies on that date.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class EternalNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        // Noon leaves hours on both sides, so the short absences tested below stay on one date and
        // do not trigger the daily reset as well.
        SetNow(Local(2026, 3, 10));
        CommonConfig::Load();
    }
    void TearDown() override {
        MetaClock::SetForTests(std::nullopt);
        // These hooks may hold lambdas that refer to a test's locals, so they are emptied before
        // the next test.
        EternalNode::showRewardWindow = nullptr;
        EternalNode::openGameGift = nullptr;
        ConstantData::ResetForTests();
    }
    void SetNow(std::time_t t) {
        m_now = t;
        MetaClock::SetForTests(t);
    }
    // A start of the app on what the store holds now.
    EternalNode* Launch() {
        // The reset comes first so that Create starts from the stored values and not from those
        // still in memory. Callers build the world before this and fill the store earlier still.
        ConstantData::ResetForTests();
        return EternalNode::Create();
    }
    static void Store(const IntKey& k, int v) { StoredSettings::Set(k, v); }
    static void Store(const FloatKey& k, float v) { StoredSettings::Set(k, v); }
    // What a later run reads.
    static float StoredFloat(const FloatKey& k) {
        // Dropping the open store forces a read from the file, so a value that was never written
        // cannot pass.
        engine::KeyValueStore::ResetInstance();
        return StoredSettings::Get(k);
    }

    testsupport::TempDataDir dir;
    std::time_t m_now = 0;
};

TEST_F(EternalNodeTest, AFreshInstallStartsWithTheFullDailyAllowances) {
    testsupport::HeadlessWorld w;
    Launch();
    EXPECT_EQ(ConstantData::physical(), 20);
    EXPECT_EQ(ConstantData::chips(), 200);
    engine::KeyValueStore::ResetInstance();
    EXPECT_EQ(StoredSettings::Get(StoredKeys::VedioMission), 5);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::VedioQuickFire), 3);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::VedioPhysicalPower), 10);
    EXPECT_TRUE(EternalNode::IsTheSameDay()) << "never paused or quit yet";
}

TEST_F(EternalNodeTest, APointIsGrantedOnlyOnceTheTimerPassesTheIntervalAndAtMostTwenty) {
    Store(StoredKeys::LastPhysical, 19);
    Store(StoredKeys::PhysicalTime, 599.9f);
    // Steps of 0.06 s take the timer from 599.9 to 599.96 and then to 600.02. The interval must be
    // passed, not just approached, and the extra 0.02 is not carried over.
    testsupport::HeadlessWorld w(0.06f);
    EternalNode* node = Launch();
    w.Step();
    EXPECT_EQ(ConstantData::physical(), 19) << "599.96 is not past 600";
    EXPECT_NEAR(node->m_PhysicalRecoverTime(), 599.96f, 1e-3);
    w.Step();
    EXPECT_EQ(ConstantData::physical(), 20);
    EXPECT_FLOAT_EQ(node->m_PhysicalRecoverTime(), 0.0f) << "the remainder above 600 is dropped";
    w.Step(30);
    EXPECT_FLOAT_EQ(node->m_PhysicalRecoverTime(), 0.0f) << "no recovery at the cap";
    // The text shows the time still to wait, so a timer at 0 reads as the full ten minutes.
    EXPECT_EQ(node->physicalRecoverTime(), "10:00");
    EXPECT_EQ(StoredFloat(StoredKeys::PhysicalTime), 0.0f);
}

TEST_F(EternalNodeTest, TheTimersReachTheStoreWithinASecondWhileTheyOnlyTick) {
    Store(StoredKeys::LastPhysical, 5);
    Store(StoredKeys::WatchingAdBtn, 0.0f);
    testsupport::HeadlessWorld w(0.1f);
    EternalNode* node = Launch();
    w.Step(25);  // 2.5 s
    const float timer = node->m_PhysicalRecoverTime();
    EXPECT_NEAR(timer, 2.5f, 1e-3);
    EXPECT_NEAR(node->m_WatchingAdBtnRiseRecover(), 2.5f, 1e-3);
    // A second store on the same file sees just what has been written, without disturbing the one
    // in use. The saved timer may lag behind the running one by up to a second, but may not be
    // ahead of it.
    engine::KeyValueStore probe(engine::KeyValueStore::Instance().file());  // what a killed run leaves
    EXPECT_GE(probe.GetFloat("PhysicalTime"), timer - 1.0f);
    EXPECT_LE(probe.GetFloat("PhysicalTime"), timer);
    EXPECT_GE(probe.GetFloat("WatchingAdBtn"), timer - 1.0f);
}

// The away value is the number of seconds between quitting and launching. A negative one means
// that the clock now stands before the quit moment.
struct AwayCase {
    const char* name;
    int stamina;
    float timer, adTimer;
    long long away;
    int wantStamina;
    float wantTimer, wantAdTimer;
};

TEST_F(EternalNodeTest, TimeAwayIsCreditedOnResume) {
    // Points come from the absence alone: 1250 s is 2 points with 50 left, and 500 + 50 gives 550.
    // With 1300 s the leftover 100 fills the timer to 600, which becomes 0 without a third point.
    // A clock set back takes no stamina away but lowers the timers, never below 0: -1000 leaves
    // -400, so 300 drops to 0, while the video timer goes from 1800 to 800. That timer stops at
    // 1800.
    const AwayCase cases[] = {
        {"capped at twenty, timer cleared", 15, 100, 0, 3725, 20, 0, 1800},
        {"remainder kept", 10, 500, 100, 1250, 12, 550, 1350},
        {"remainder wraps to zero", 10, 500, 1700, 1300, 12, 0, 1800},
        {"clock set back", 10, 300, 1800, -1000, 10, 0, 800},
        {"clock set back far", 10, 100, 300, -5000, 10, 0, 0},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so nothing saved by the case before it can be read.
        // The values must be stored before Launch, which does the crediting.
        testsupport::TempDataDir fresh;
        Store(StoredKeys::LastPhysical, c.stamina);
        Store(StoredKeys::PhysicalTime, c.timer);
        Store(StoredKeys::WatchingAdBtn, c.adTimer);
        StoredSettings::Set(StoredKeys::QuitTime, LocalDateTime::Format(m_now - c.away));
        testsupport::HeadlessWorld w;
        EternalNode* node = Launch();
        EXPECT_EQ(ConstantData::physical(), c.wantStamina);
        EXPECT_FLOAT_EQ(node->m_PhysicalRecoverTime(), c.wantTimer);
        EXPECT_FLOAT_EQ(node->m_WatchingAdBtnRiseRecover(), c.wantAdTimer);
        EXPECT_FLOAT_EQ(StoredFloat(StoredKeys::PhysicalTime), c.wantTimer);
    }
}

TEST_F(EternalNodeTest, PauseStampsAndResumeCreditsTheAbsence) {
    Store(StoredKeys::LastPhysical, 10);
    testsupport::HeadlessWorld w;
    EternalNode* node = Launch();
    ASSERT_TRUE(EternalNode::isFirstLanding());
    w.world().SendApplicationPause(true);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::QuitTime), LocalDateTime::Format(m_now));
    EXPECT_EQ(StoredSettings::Get(StoredKeys::FirstOpenTime), LocalDateTime::Format(m_now));
    // Away for 1230 s: two whole intervals give 2 points, and the remaining 30 s stay on the
    // timer, which stood at 0.
    SetNow(m_now + 2 * 600 + 30);
    w.world().SendApplicationPause(false);
    EXPECT_EQ(ConstantData::physical(), 12);
    EXPECT_NEAR(node->m_PhysicalRecoverTime(), 30.0f, 1e-3);
    // The clock is now a day past the resume, so its date differs from the one stamped at the
    // pause.
    SetNow(m_now + 24 * 3600);
    EXPECT_FALSE(EternalNode::IsTheSameDay());
}

struct DayCase {
    const char* name;
    std::time_t quit, resume;
    bool reset;
};

TEST_F(EternalNodeTest, TheDailyAllowancesComeBackOnANewCalendarDate) {
    // Two hours across midnight are enough for a reset, while fifteen hours within one date are
    // not. The last two cases share the day number 5, so comparing that number alone would miss
    // them.
    const DayCase cases[] = {
        {"same day", Local(2026, 1, 5, 8), Local(2026, 1, 5, 23), false},
        {"next day", Local(2026, 1, 5, 23), Local(2026, 1, 6, 1), true},
        {"same day of the month, a month later", Local(2026, 1, 5, 10), Local(2026, 2, 5, 10), true},
        {"same date, a year later", Local(2025, 1, 5, 10), Local(2026, 1, 5, 10), true},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDataDir fresh;
        // The stored allowances are partly or wholly used up and differ from the full 5, 3 and 10,
        // so a reset and a kept value cannot be confused.
        Store(StoredKeys::VedioMission, 0);
        Store(StoredKeys::VedioQuickFire, 1);
        Store(StoredKeys::VedioPhysicalPower, 2);
        StoredSettings::Set(StoredKeys::QuitTime, LocalDateTime::Format(c.quit));
        SetNow(c.resume);
        testsupport::HeadlessWorld w;
        Launch();
        EXPECT_EQ(ConstantData::vedioMissionCount(), c.reset ? 5 : 0);
        EXPECT_EQ(ConstantData::vedioQuickFireCount(), c.reset ? 3 : 1);
        EXPECT_EQ(ConstantData::vedioPhysicalPowerCount(), c.reset ? 10 : 2);
    }
}

TEST_F(EternalNodeTest, ThePlayingAppNoticesMidnightAtItsNextDayCheck) {
    SetNow(Local(2026, 1, 31, 23, 59));
    testsupport::HeadlessWorld w;
    Launch();
    ConstantData::SetVedioMissionCount(0);
    // This stops just short of the check, so the new date goes unnoticed until the two further
    // steps reach it. The clock also crosses the end of a month here.
    w.Step(EternalNode::kDayCheckFrames - 2);
    SetNow(Local(2026, 2, 1, 0, 1));
    EXPECT_EQ(ConstantData::vedioMissionCount(), 0);
    w.Step(2);
    EXPECT_EQ(ConstantData::vedioMissionCount(), 5);
}

TEST_F(EternalNodeTest, VideoRewards) {
    testsupport::HeadlessWorld w;
    EternalNode* node = Launch();
    std::vector<std::pair<ItemType, int>> shown;
    EternalNode::showRewardWindow = [&](ItemType k, int n) { shown.emplace_back(k, n); };
    const int power = CommonConfig::CommonCfgInfo.videoPowerReward, chips = CommonConfig::CommonCfgInfo.videoChipReward;
    // With a reward of 0 the checks below would pass without anything having been granted.
    ASSERT_GT(power, 0);

    node->VedioPlayedCallback_Launch();
    EXPECT_EQ(ConstantData::physical(), 20 + power) << "rewards go past the cap";
    EXPECT_FALSE(node->adPlayReady());
    w.Step(10);
    EXPECT_EQ(ConstantData::physical(), 20 + power) << "recovery idles above the cap";
    node->VedioPlayedCallback_GetChips();
    EXPECT_EQ(ConstantData::chips(), 200 + chips);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(ItemType::Power, power));
    EXPECT_EQ(shown[1], std::make_pair(ItemType::Chips, chips));

    // -1 is the state before the first video. The new count has to replace it rather than be added
    // to it, or the player would get one draw too few.
    ASSERT_EQ(ConstantData::extraDrawCount(), -1);
    node->VedioPlayedCallback_Draw();
    EXPECT_EQ(ConstantData::extraDrawCount(), CommonConfig::CommonCfgInfo.addDrawCountVal) << "the first video gives all it promises";
    EXPECT_NEAR(node->GetDrawDateTimeSpan(), CommonConfig::CommonCfgInfo.addDrawCountSpan + 1, 1.0);
    // The open store is dropped to show that the moment never reached the file.
    engine::KeyValueStore::ResetInstance();
    EXPECT_FALSE(StoredSettings::Has(StoredKeys::LastDrawVideoTime)) << "the draw moment is kept in memory only";

    // Start values that the hook is not expected to send, so a call that never comes is noticed.
    std::pair<int, std::string> gift{-9, "x"};
    EternalNode::openGameGift = [&](int type, const std::string& key) { gift = {type, key}; };
    GameManager::GType = GameType::Mission;
    node->VedioPlayedCallback_Gift();
    GameManager::GType = GameType::None;
    EXPECT_EQ(gift, std::make_pair(0, std::string("-1")));
}

// The store as a killed process leaves it: a stamina point granted by the frame loop is there,
// and with it the timer that started again.
TEST_F(EternalNodeTest, AStaminaPointSurvivesAKillRightAfterIt) {
    Store(StoredKeys::LastPhysical, 18);
    // One step of 0.1 s takes the timer to 600.05, past the interval, so the child needs a single
    // frame to grant the point.
    Store(StoredKeys::PhysicalTime, 599.95f);
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        // The world is built in the child alone, so the parent has nothing running that could
        // write to the same store.
        testsupport::HeadlessWorld w(0.1f);
        Launch();
        w.Step();
        char got = static_cast<char>(ConstantData::physical());
        (void)!write(pipefd[1], &got, 1);
        for (;;) pause();  // killed here, without any clean shutdown
    }
    // The parent must close its own write end, or the read below would wait forever if the child
    // ended without writing.
    close(pipefd[1]);
    char got = 0;
    // The byte arrives only after the step is done, so the kill cannot come before the point is
    // granted.
    ASSERT_EQ(read(pipefd[0], &got, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler in the child gets to save
    // anything. The check on the status confirms that the child ended by a signal and not by
    // itself.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(got, 19) << "the child granted the point";
    // The parent's open store dates from before the child wrote, so it is dropped and the file
    // read again.
    engine::KeyValueStore::ResetInstance();
    EXPECT_EQ(StoredSettings::Get(StoredKeys::LastPhysical), 19);
    // The point and the emptied timer must be saved together. If the old 599.95 were still there,
    // the next start would soon grant a second point for the same wait.
    EXPECT_FLOAT_EQ(StoredSettings::Get(StoredKeys::PhysicalTime), 0.0f) << "no second point from a full timer";
}

}  // namespace
