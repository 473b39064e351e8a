// Plays one whole game against the computer in the real battle scene, as a person at the screen
// would: every action of the person's side is a pointer event on the HUD (taps on the table to aim,
// the fine-aim wheel, the power bar, the cue ball dragged and tapped down), the computer plays its
// own act. At the end it presses the result window's retry and checks that a new game is up.
// Screenshots of the moments worth looking at go to the output folder.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy POOL_ASSETS_DIR=assets POOL_DATA_DIR=$(mktemp -d)
//       build/tests/pool_play_driver --out shots [--seed N] [--aim-error 0.03] [--mode quickfire]
//
// Not a test of its own (the tests pin each behaviour); a way to play the build end to end. It
// exits 0 when the game was finished and restarted, 1 otherwise.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ai/AIPlayer.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/core/GameTypes.h"
#include "game/core/SceneIndex.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/table/Constraint.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/SupportTools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace game;

constexpr float kDt = 1.0f / 60.0f;

struct Driver {
    std::string out = "shots";
    engine::RenderSystem* renderer = nullptr;
    engine::Window* window = nullptr;
    std::deque<std::pair<int, std::function<void()>>> steps;  // frames to wait, then what to do
    std::set<std::string> taken;
    int frame = 0;

    // ---- reading the table ----
    static PoolRulesStandard* Rules() { return dynamic_cast<PoolRulesStandard*>(GameManager::Rules()); }
    static Vector2 Screen(const Vector3& w) {
        const Vector3 s = Pools::Instance()->SceneCamera()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    static Vector2 UiCentre(engine::Transform* t) {
        return engine::RectTransformUtility::ScreenRect(t->gameObject()->GetComponent<engine::RectTransform>(),
                                                        BaseUIController::GetUICamera())
            .center();
    }
    static bool OnTable(const PoolBall* b) { return b && !PoolBall::IsDisabled(b->BallState()); }
    // Quick fire: every ball on the table is fair game, the black too.
    static inline bool anyBall = false;
    static std::vector<PoolBall*> LegalBalls(BallType group) {
        std::vector<PoolBall*> mine, black;
        for (PoolBall* b : Pools::Instance()->BallsArray()) {
            if (!OnTable(b) || b->ballType == BallType::WHITE) continue;
            if (b->ballType == BallType::BLACK && !anyBall) black.push_back(b);
            else if (group == BallType::NONE || b->ballType == group) mine.push_back(b);
        }
        return mine.empty() ? black : mine;
    }
    static float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
        p.y = a.y = b.y = 0;
        const Vector3 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    }
    static bool Clear(Vector3 a, Vector3 b, const std::vector<const PoolBall*>& skip) {
        const float R = Pools::Instance()->CueBall()->GetRadius();
        for (PoolBall* o : Pools::Instance()->BallsArray()) {
            if (!OnTable(o) || o->ballType == BallType::WHITE) continue;
            if (std::find(skip.begin(), skip.end(), o) != skip.end()) continue;
            if (SegmentDistance(o->position(), a, b) < 2.05f * R) return false;
        }
        return true;
    }
    struct Plan {
        PoolBall* ball = nullptr;
        PocketTrigger* pocket = nullptr;
        Vector3 ghost{0.0f};
        float score = 1e9f;
    };
    // The easiest pot from `from`: the smallest cut with free paths, near balls first.
    static Plan BestPot(const Vector3& from, BallType group) {
        Plan best;
        for (PoolBall* b : LegalBalls(group))
            for (PocketTrigger* p : Pools::Instance()->PocketTriggers()) {
                const Vector3 ghost = SupportTools::GetHitPoint(b, p);
                const Vector3 mouth = p->GetBestPoint(b->position());
                Vector3 aim = ghost - from, pot = mouth - b->position();
                aim.y = pot.y = 0;
                const float cut = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(aim), glm::normalize(pot)), -1.0f, 1.0f)));
                if (cut > 65.0f || !Clear(from, ghost, {b}) || !Clear(b->position(), mouth, {b})) continue;
                const float score = cut + 4.0f * glm::length(aim) + 2.0f * glm::length(pot);
                if (score < best.score) best = {b, p, ghost, score};
            }
        return best;
    }

    // ---- the person's hands ----
    void After(int frames, std::function<void()> fn) { steps.emplace_back(frames, std::move(fn)); }
    void Tap(Vector2 p) {
        After(1, [p] { engine::Input::QueuePointerDown(p); });
        After(4, [p] { engine::Input::QueuePointerUp(p); });
    }
    void Slide(Vector2 from, Vector2 to, int moves, const std::function<void(int)>& during = nullptr) {
        After(1, [from] { engine::Input::QueuePointerDown(from); });
        for (int i = 1; i <= moves; ++i)
            After(1, [=] {
                engine::Input::QueuePointerMove(from + (to - from) * (float(i) / moves));
                if (during) during(i);
            });
        After(1, [to] { engine::Input::QueuePointerUp(to); });
    }

    void PlaceBallInHand(BasePlayer* me) {
        Pools* pools = Pools::Instance();
        WhiteBall* cue = pools->CueBall();
        const float R = cue->GetRadius();
        Constraint* box = cue->constraint();
        Vector3 spot = cue->GetPosition();
        Plan best;
        // Behind a ball on its pocket line, in the box and clear of every ball.
        for (PoolBall* b : LegalBalls(me->TargetBallType()))
            for (PocketTrigger* p : pools->PocketTriggers()) {
                Vector3 back = b->position() - p->GetBestPoint(b->position());
                back.y = 0;
                Vector3 s = b->position() + glm::normalize(back) * (5.0f * R);
                if (box) s = glm::clamp(s, box->min(), box->max());
                bool free = true;
                for (PoolBall* o : pools->BallsArray())
                    if (OnTable(o) && o != cue && glm::length(o->position() - s) < 2.5f * R) free = false;
                if (!free) continue;
                const Plan plan = BestPot(s, me->TargetBallType());
                if (plan.ball && plan.score < best.score) best = plan, spot = s;
            }
        const Vector2 from = Screen(cue->GetPosition());
        Slide(from, Screen(spot), 20);
        After(10, [] {});
        Tap(Screen(spot));
        After(20, [] {});
    }

    void Shoot(BasePlayer* me) { Shoot(me->TargetBallType()); }
    void Shoot(BallType group) {
        Pools* pools = Pools::Instance();
        const Vector3 cue = pools->CueBall()->GetPosition();
        Plan plan = BestPot(cue, group);
        Vector3 aim = plan.ball ? plan.ghost : Vector3(0.0f);
        if (!plan.ball) {
            // Nothing to pot: hit the nearest legal ball full.
            float d = 1e9f;
            for (PoolBall* b : LegalBalls(group))
                if (glm::length(b->position() - cue) < d) d = glm::length(b->position() - cue), aim = b->position();
        }
        // A tap far enough out on the aim line points the cue through the ghost ball.
        const Vector2 c = Screen(cue), g = Screen(aim);
        const Vector2 tapAt = c + glm::normalize(g - c) * std::max(glm::length(g - c), 160.0f);
        Tap(tapAt);
        After(15, [] {});
        // The fine-aim wheel: a little to the right and back again, as a player settles the aim.
        engine::Transform* wheel = BaseUIController::fireSlider()->transform()->Find("FineAim");
        const Vector2 w = UiCentre(wheel);
        Slide(w - Vector2(20, 0), w + Vector2(20, 0), 20, [this](int i) {
            if (i == 16) Shot("fine_aim_in_use");
        });
        Slide(w + Vector2(20, 0), w - Vector2(20, 0), 20);
        After(20, [] {});
        // The power bar: pulled down by the strength, then let go.
        FireSlider* bar = BaseUIController::fireSlider();
        const float length = glm::length(aim - cue) + (plan.pocket ? glm::length(plan.ball->position() - plan.pocket->GetRealPosition()) : 0.0f);
        const float strength = std::clamp(0.35f + 0.05f * length, 0.35f, 0.85f);
        const Vector2 knob = UiCentre(bar->sliderTrans()->transform());
        Slide(knob, knob - Vector2(0, strength * bar->maxPower()), 12);
        After(5, [] {});
    }

    // ---- pictures ----
    void Shot(const std::string& name) {
        if (taken.count(name) || !renderer) return;
        taken.insert(name);
        engine::RenderSystem::RequestRedraw();
        renderer->Draw();
        const std::string file = out + "/" + name + ".png";
        if (engine::WritePng(file, renderer->ReadPixels())) std::printf("  screenshot %s (frame %d)\n", file.c_str(), frame);
    }

    // What the computer is doing, for the pictures of its act: on the break and on its first
    // ball in hand after a foul, the carries, a swing and the pull-back.
    int actTurn = -1, actStart = 0, swingFrames = 0;
    bool pictured = false, afterFoulPictured = false;
    std::string tag;
    void WatchComputer(AIPlayer* ai) {
        PoolRulesStandard* rules = Driver::Rules();
        if (rules->turn() != actTurn) {
            actTurn = rules->turn();
            actStart = frame;
            swingFrames = 0;
            const bool inHand = rules->State() == GlobalState::DRAG_WHITEBALL;
            pictured = inHand && (actTurn == 1 || !afterFoulPictured);
            if (pictured && actTurn > 1) afterFoulPictured = true;
            tag = actTurn == 1 ? "break" : "turn" + std::to_string(actTurn);
        }
        if (!pictured) return;
        if (rules->State() == GlobalState::DRAG_WHITEBALL) {
            // After a foul: 30 frames of thought, the first carry over 120, the second over 60;
            // on the break only the second, from the start.
            const int t = frame - actStart;
            if (actTurn == 1 ? t == 20 : t == 70) Shot("computer_" + tag + "_carry_1");
            if (actTurn > 1 && t == 165) Shot("computer_" + tag + "_carry_2");
            return;
        }
        const size_t left = ai->executor()->behaviours.size();
        const bool swinging = left >= 3 && left <= 5 && Pools::CurrentCue()->gameObject()->activeInHierarchy();
        if (swinging && ++swingFrames == 30) Shot("computer_" + tag + "_swing");
        if (CueAndGuidelines* lines = BaseUIController::cueAndLines(); lines && lines->m_CueOffset > 0.3f)
            Shot("computer_" + tag + "_pull_back");
    }
};

// Quick fire, as a person plays it: the same hands on every ball until the clock ends the game,
// the result window's retry pressed, a new game up. 0 when all of that happened.
int PlayQuickFire(Driver& d, engine::World& world) {
    Driver::anyBall = true;
    int shots = 0, overAt = -1;
    bool retried = false;
    for (d.frame = 0; d.frame < 60 * 60 * 30; ++d.frame) {
        world.Frame(kDt);
        if (d.window) d.window->Present();
        if (!d.steps.empty() && --d.steps.front().first <= 0) {
            auto fn = std::move(d.steps.front().second);
            d.steps.pop_front();
            fn();
        }
        auto* rules = dynamic_cast<PoolRulesQuickFire*>(GameManager::Rules());
        if (!rules) continue;
        QuickFirePlayer* p = rules->player();
        if (retried) {
            if (rules->turn() == 1 && rules->State() == GlobalState::IDLE && d.frame > overAt + 120) {
                d.Shot("quickfire_retried");
                std::printf("retry: a new quick-fire game, clock %.1f s, score %d\n", rules->clock(), p->Data().Score);
                return 0;
            }
            continue;
        }
        if (rules->State() == GlobalState::GAMEOVER) {
            if (overAt < 0) {
                overAt = d.frame;
                d.steps.clear();  // the hands stop with the clock: a late tap would land on the end's windows
                const auto& r = p->Data();
                std::printf("time up after %d shots (%d frames): score %d, %d pots, %d turns with a pot, rack %d, best %d\n", shots,
                            d.frame, r.Score, r.combo, r.PottedCount, r.MaxRank, r.HighScore);
            }
            if (d.frame == overAt + 120) {
                d.Shot("quickfire_result");
                engine::GameObject* retry = engine::GameObject::Find("Settlement/QuickFireGameover/Window/TryAgain");
                if (!retry || !retry->activeInHierarchy()) {
                    std::fprintf(stderr, "play: no retry button on the quick-fire result\n");
                    return 1;
                }
                d.steps.clear();
                d.Tap(Driver::UiCentre(retry->transform()));
                retried = true;
            }
        } else if (rules->State() == GlobalState::IDLE && d.steps.empty() && !BaseUIController::GlobalMask()) {
            if (shots == 3) d.Shot("quickfire_in_play");
            d.Shoot(BallType::NONE);
            ++shots;
        }
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Driver d;
    long long seed = 5;
    float aimError = 0.03f;
    bool quickFire = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--out") d.out = argv[i + 1];
        else if (a == "--seed") seed = std::atoll(argv[i + 1]);
        else if (a == "--aim-error") aimError = static_cast<float>(std::atof(argv[i + 1]));
        else if (a == "--mode") quickFire = std::string(argv[i + 1]) == "quickfire";
    }
    std::filesystem::create_directories(d.out);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Paths::SetExecutablePath(argv[0]);
    engine::Random::InitFromEnvironment(seed);
    GameManager::GType = quickFire ? GameType::QuickFire : GameType::AI;
    SetSceneVisuals(true);
    RegisterScenes();
    int result = 1;
    {
        engine::World world;
        engine::Application::Options opt;
        engine::Application app(opt);
        if (!app.Init(world)) {
            std::fprintf(stderr, "play: no window\n");
            return 1;
        }
        d.renderer = app.renderer();
        d.window = app.window();
        AIPlayer::degreeOffset = aimError;
        world.LoadSceneNow(kBattleScene);
        if (quickFire) {
            result = PlayQuickFire(d, world);
            world.SendApplicationQuit();
            engine::KeyValueStore::Instance().Save();
            if (result != 0) std::fprintf(stderr, "play: the quick-fire game was not finished and retried\n");
            return result;
        }
        int shots = 0, lastTurn = 0, overAt = -1;
        bool restarted = false;
        for (d.frame = 0; d.frame < 60 * 60 * 30; ++d.frame) {
            world.Frame(kDt);
            if (d.window) d.window->Present();
            // The person's hands first: one queued step at a time, each after its wait.
            if (!d.steps.empty() && --d.steps.front().first <= 0) {
                auto fn = std::move(d.steps.front().second);
                d.steps.pop_front();
                fn();
            }
            PoolRulesStandard* rules = Driver::Rules();
            if (!rules) continue;
            if (restarted) {
                // The old game ended past turn 1 (its rules may be followed at the same address).
                if (rules->turn() == 1 && rules->State() != GlobalState::GAMEOVER && d.frame > overAt + 120) {
                    d.Shot("restarted");
                    std::printf("restart: a new game, turn %d, state %d\n", rules->turn(), static_cast<int>(rules->State()));
                    result = 0;
                    break;
                }
                continue;
            }
            if (rules->turn() != lastTurn) {
                lastTurn = rules->turn();
                BasePlayer* p = rules->CurrentPlayer();
                std::printf("turn %d: %s%s%s\n", lastTurn, p && p->IsComputer() ? "computer" : "person",
                            rules->State() == GlobalState::DRAG_WHITEBALL ? " (ball in hand)" : "",
                            BaseUIController::GlobalMask() ? ", controls masked" : "");
            }
            if (rules->State() == GlobalState::GAMEOVER) {
                if (overAt < 0) {
                    overAt = d.frame;
                    BasePlayer* w = rules->CurrentPlayer();
                    std::printf("game over after %d shots (%d frames): %s won\n", shots, d.frame,
                                w && w->IsComputer() ? "the computer" : "the person");
                }
                if (d.frame == overAt + 90) {
                    d.Shot("end_state");
                    engine::GameObject* restart = engine::GameObject::Find("Settlement/StandardGameover/Window/TryAgain");
                    if (!restart || !restart->activeInHierarchy()) {
                        std::fprintf(stderr, "play: no retry button on the result window\n");
                        break;
                    }
                    d.steps.clear();
                    d.Tap(Driver::UiCentre(restart->transform()));
                    restarted = true;
                }
            } else if (BasePlayer* me = rules->CurrentPlayer(); me && me->IsComputer()) {
                d.WatchComputer(dynamic_cast<AIPlayer*>(me));
            } else if (me && d.steps.empty() && !BaseUIController::GlobalMask()) {
                if (rules->State() == GlobalState::DRAG_WHITEBALL) d.PlaceBallInHand(me);
                else if (rules->State() == GlobalState::IDLE) {
                    d.Shoot(me);
                    ++shots;
                }
            }
        }
        // Leave the pictures' frame loop as the game does.
        world.SendApplicationQuit();
        engine::KeyValueStore::Instance().Save();
    }
    if (result != 0) std::fprintf(stderr, "play: the game was not finished and restarted\n");
    return result;
}
