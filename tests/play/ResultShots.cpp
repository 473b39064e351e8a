// Draws the end of a game of every mode in the real battle scene, with the real renderer, and saves
// the pictures: eight-ball won and lost against a ladder opponent and won by one of two people,
// quick fire (its HUD in play, the continue offer, its result), a mission won and failed, and the
// last level won (no next level). Each game is ended the way the table ends it: through
// the table's reports of a shot (the black potted, the clock run out, the last target potted, the
// last shot missed).
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy POOL_ASSETS_DIR=assets POOL_DATA_DIR=$(mktemp -d)
//       build/tests/pool_result_shots --out shots [--size 1280x720]
//
// Exits 0 when every window opened, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Application.h"
#include "game/ai/AIDecider.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/MissionPlayer.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/rules/TableReport.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/rules/BattleHooks.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/TopMenuQuickFire.h"

namespace {

using namespace game;
constexpr float kDt = 1.0f / 60.0f;

struct Shots {
    std::string out = "shots";
    engine::World* world = nullptr;
    engine::RenderSystem* renderer = nullptr;
    engine::Window* window = nullptr;
    int failures = 0;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(kDt);
            if (window) window->Present();
        }
    }
    void Picture(const std::string& name) {
        engine::RenderSystem::RequestRedraw();
        renderer->Draw();
        const std::string file = out + "/" + name + ".png";
        if (engine::WritePng(file, renderer->ReadPixels())) std::printf("  screenshot %s\n", file.c_str());
    }
    void Load(GameType type) {
        GameManager::GType = type;
        world->LoadSceneNow(kBattleScene);
        Frames(40);
    }
    // The window that should be up, pictured once its animations are done.
    // With `midway`, also a picture that many frames in, while the figures roll and the stars land.
    void Expect(SettlementWindow* w, const std::string& name, int midway = 0) {
        if (midway > 0) {
            Frames(midway);
            Picture(name + "_midway");
        }
        Frames(120 - midway);
        SettlementUIManager* s = SettlementUIManager::Instance();
        if (!s || !w || s->focused() != w || !w->gameObject()->activeInHierarchy()) {
            std::fprintf(stderr, "shots: %s: the window is not open\n", name.c_str());
            ++failures;
        }
        Picture(name);
    }
    static void Pot(PoolBall* b) { TableReport::Raise(TableReport::Type::PotBall, b, TopLeft); }
    static PoolBall* Custom(int id) { return Pools::Instance()->CustomBalls()[id].Get(); }
    static void Fire() { TableReport::Raise(TableReport::Type::BallFired, Pools::Instance()->CueBall()); }

    void EightBall(bool personWins, GameType type = GameType::AI, const std::string& picture = {}) {
        AIPlayer::UseOpponent(*AIPlayer::FindOpponent(2));
        Load(type);
        auto* rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
        rules->SetTurn(12);
        rules->SetCurPlayerIndex(0);
        BasePlayer* me = rules->Players()[0];
        BasePlayer* ai = rules->Players()[1];
        // The person has cleared the solids (or not), the computer has two stripes left.
        for (int id = 1; id <= 15; ++id)
            if (id != 8 && (personWins ? id < 8 || id < 14 : id > 3 && id < 13)) Pot(Pools::Instance()->Ball(id));
        me->SetTargetBallType(personWins ? BallType::BLACK : BallType::SOLID);
        ai->SetTargetBallType(BallType::STRIPE);
        me->UpdateBallIcon();
        ai->UpdateBallIcon();
        rules->SetState(GlobalState::IDLE);
        Frames(60);
        Fire();
        TableReport::Raise(TableReport::Type::WhiteBallHitBall, Pools::Instance()->Ball(8));
        Pot(Pools::Instance()->Ball(8));
        Expect(SettlementUIManager::Instance()->m_StandardGameoverUI.Get(),
               !picture.empty() ? picture : personWins ? "eightball_won" : "eightball_lost");
    }

    // Real shots, each the computer opponent's decision struck through the cue, until `done`.
    void PlayQuickFire(PoolRulesQuickFire* rules, int maxShots, const std::function<bool()>& done) {
        for (int shot = 0; shot < maxShots && !done(); ++shot) {
            for (int i = 0; i < 600 && rules->State() != GlobalState::IDLE; ++i) Frames(1);
            if (rules->State() != GlobalState::IDLE) return;
            CollectedMessage msg;
            for (PoolBall* b : Pools::Instance()->BallsArray())
                if (b && b->GetBallID() != 0 && b->BallState() == PoolBall::State::IDLE) msg.ballList.push_back(b);
            AIDecider decider(nullptr);
            const DecidedMessage d = decider.Decide(msg);
            ShotParams p;
            p.aimPoint = d.hitPoint;
            p.strength = d.powerScale;
            Frames(20);
            Pools::Instance()->Cue()->Strike(p);
            Frames(2);
            for (int i = 0; i < 60 * 30 && rules->State() != GlobalState::IDLE; ++i) Frames(1);
        }
    }

    void QuickFire() {
        AIPlayer::degreeOffset = 0.02f;
        Load(GameType::QuickFire);
        auto* rules = dynamic_cast<PoolRulesQuickFire*>(GameManager::Rules());
        QuickFirePlayer* player = rules->player();
        auto icons = [player] {
            int n = 0;
            for (int id : player->slotBalls()) n += id != 0 ? 1 : 0;
            return n;
        };
        // The HUD in play, with a few icons in the row.
        PlayQuickFire(rules, 40, [&] { return icons() >= 3; });
        Frames(40);
        Picture("quickfire_hud");
        std::printf("quick fire in play: score %d, %d pots in %d shots, x%.1f\n", player->Data().Score, player->Data().combo,
                    player->Data().ShotCount, player->multiplier());
        PlayQuickFire(rules, 4, [] { return false; });
        // The continue offer, with a stand-in for the ad layer that has a video and plays it at
        // once: the offer, the notice of the extra time, the game going on.
        ConstantData::SetVedioQuickFireCount(1);
        BattleHooks::rewardedVideoReady = [] { return true; };
        BattleHooks::playRewardedVideo = [](int, std::function<void(bool)> done) { done(true); };
        rules->SetClock(0.01f);
        Frames(40);
        Picture("quickfire_continue_offer");
        auto* menu = BaseUIController::topMenu() ? BaseUIController::topMenu()->GetComponent<TopMenuQuickFire>() : nullptr;
        engine::Transform* top = BaseUIController::TopMenuRoot()->Find("TopMenuQuickFire");
        menu = top ? top->gameObject()->GetComponent<TopMenuQuickFire>() : menu;
        if (!menu || !menu->dialogOpen()) {
            std::fprintf(stderr, "shots: no continue offer\n");
            ++failures;
        } else {
            menu->Answer(true);
            Frames(20);
            Picture("quickfire_extra_time");
            menu->Answer(true);
            std::printf("continued: clock %.1f s, state %d\n", rules->clock(), static_cast<int>(rules->State()));
        }
        PlayQuickFire(rules, 2, [] { return false; });
        rules->SetClock(0.01f);
        Expect(SettlementUIManager::Instance()->m_GameOverUI.Get(), "quickfire_result");
    }

    void Mission(bool win, const char* level, const std::string& picture) {
        auto index = LevelDataIndex::Shipped();
        LevelDataIndex::CurrentLevel = index->Item(level);
        Load(GameType::Mission);
        auto* rules = dynamic_cast<PoolRulesMission*>(GameManager::Rules());
        MissionPlayer* player = rules->player();
        if (win) {
            // All the targets in three shots, a combo in each; each shot's frames end early once
            // the result is up, so the midway picture catches its figures rolling.
            SettlementWindow* w = SettlementUIManager::Instance()->m_MissionCompleteUI.Get();
            auto settle = [&] {
                for (int f = 0; f < 60 && !w->gameObject()->activeSelf(); ++f) Frames(1);
            };
            const std::vector<int> targets = rules->TargetBalls();
            for (int shot = 0; shot < 3; ++shot) {
                Fire();
                for (size_t i = 0; i < targets.size(); ++i)
                    if (static_cast<int>(i) % 3 == shot) Pot(Custom(targets[i]));
                settle();
            }
        } else {
            player->SetShotsRemain(1);
            Fire();
            Frames(20);
        }
        Expect(SettlementUIManager::Instance()->m_MissionCompleteUI.Get(), picture, win ? 20 : 0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Shots s;
    engine::Application::Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--out") s.out = argv[i + 1];
        else if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &opt.width, &opt.height);
    }
    std::filesystem::create_directories(s.out);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Paths::SetExecutablePath(argv[0]);
    engine::Random::InitFromEnvironment(5);
    SetSceneVisuals(true);
    RegisterScenes();
    {
        engine::World world;
        engine::Application app(opt);
        if (!app.Init(world)) {
            std::fprintf(stderr, "shots: no window\n");
            return 1;
        }
        s.world = &world;
        s.renderer = app.renderer();
        s.window = app.window();
        s.EightBall(true);
        s.EightBall(false);
        s.EightBall(true, GameType::Standard, "eightball_two_people");
        s.QuickFire();
        s.Mission(true, "1-4", "mission_won");
        s.Mission(false, "2-6", "mission_failed");
        s.Mission(true, "3-20", "mission_won_last_level");
        world.SendApplicationQuit();
        engine::KeyValueStore::Instance().Save();
    }
    return s.failures == 0 ? 0 : 1;
}
