// Plays the tutorial of level 1-1 in the real battle scene as a new player would, through pointer
// events only: the tap on the ball, the turn of the cue onto the top-right pocket, the pull of the
// power bar and the release. Then it shows the advertising overlays of the desktop build (the
// stand-in video, the placeholders, the shared windows, the rate dialog, the chest screen) and the
// debug overlay. Screenshots of each go to the output folder.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy POOL_ASSETS_DIR=assets POOL_DATA_DIR=$(mktemp -d)
//       build/tests/pool_tutorial_driver --out shots [--debug] [--level 2-1]
//
// Not a test of its own (the tests pin each behaviour); it exits 0 when the tutorial ended in its
// shot at strength 0.5 and the stand-in video granted exactly one reward.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/render/Input.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdManagerOld.h"
#include "game/ads/CheckTouch.h"
#include "game/ads/RateThisApp.h"
#include "game/ads/SDKTools.h"
#include "game/ads/StandInHost.h"
#include "game/ads/UIADViewWnd.h"
#include "game/config/LevelDataIndex.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/core/MathTools.h"
#include "game/core/SceneIndex.h"
#include "game/core/Stamina.h"
#include "game/diag/DebugOverlay.h"
#include "game/rules/PoolRulesBase.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/control/Siding.h"
#include "game/ui/MasseTutorial.h"
#include "game/ui/PoolTutorial.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace game;

// Each world frame advances by this fixed step, so the frame counts below are game time, however
// long a frame takes to draw: 60 frames are one second, 90 are one and a half.
constexpr float kDt = 1.0f / 60.0f;

// The pointers are borrowed: main fills them once the application has started, and they are valid
// only inside the block that owns the world. The window may be null, in which case frames run
// without being presented; the world and the renderer must be set.
struct Run {
    engine::World* world = nullptr;
    engine::RenderSystem* renderer = nullptr;
    engine::Window* window = nullptr;
    std::string out;
    int frame = 0;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(kDt);
            if (window) window->Present();
            ++frame;
        }
    }
    // The condition is tested before each frame, so one that already holds costs no frame. After
    // `max` frames it is tested a last time, so a change made by the final frame still counts.
    bool Until(const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Draws the scene as it stands without stepping the world, so taking a picture does not shift
    // the timing of what follows. A picture that can't be written only loses its line of output;
    // it does not fail the run.
    void Shot(const std::string& name) {
        engine::RenderSystem::RequestRedraw();
        renderer->Draw();
        const std::string file = out + "/" + name + ".png";
        if (engine::WritePng(file, renderer->ReadPixels())) std::printf("  screenshot %s (frame %d)\n", file.c_str(), frame);
    }
    // The event is queued first and a frame is run after it, so a press, each move and the release
    // fall in separate frames, as they would from a real finger.
    void Press(Vector2 p) {
        Input::QueuePointerDown(p);
        Frames(1);
    }
    void Move(Vector2 p) {
        Input::QueuePointerMove(p);
        Frames(1);
    }
    void Release(Vector2 p) {
        Input::QueuePointerUp(p);
        Frames(2);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    static Vector2 UiCentre(engine::Transform* t) {
        return engine::RectTransformUtility::ScreenRect(t->gameObject()->GetComponent<engine::RectTransform>(), BaseUIController::GetUICamera())
            .center();
    }
    // For widgets of the overlays, whose rectangle is taken with no camera; UiCentre passes the UI
    // camera instead. Mixing up the two can put a tap in the wrong place.
    static Vector2 OverlayCentre(engine::GameObject* go) {
        return engine::RectTransformUtility::ScreenRect(go->GetComponent<engine::RectTransform>(), nullptr).center();
    }
    // Two steps: the table position is mapped into the UI's space, and that point is then
    // projected through the UI camera to pixels.
    static Vector2 TableToScreen(const Vector3& w) {
        return engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(), MathTools::World2UI(w));
    }
};

// Looked up anew on each call, because the overlay goes away when the lesson ends. Null also means
// that the object carries no PoolTutorial, as when it holds the lesson that Masse() looks for
// under the same path.
PoolTutorial* Tutorial() {
    engine::GameObject* go = engine::GameObject::Find("BattleCanvas/Tutorial");
    return go ? go->GetComponent<PoolTutorial>() : nullptr;
}

// The signed turn (degrees, counter-clockwise on screen) from the cue's aim to the potting line.
float AimError(PoolTutorial* t) {
    // atan2 of the cross and dot products needs no unit vectors and keeps the sign, from -180 to
    // 180. With the aim along (1, 0) and the line along (0, 1), the cross is 1 and the dot 0,
    // giving +90. The z components are ignored.
    const Vector3 a = BaseUIController::cueAndLines()->GetPointerDirection();
    const Vector3 b = t->m_PointerDir;
    return glm::degrees(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

bool PlayTutorial(Run& r) {
    if (!r.Until([] { return Tutorial() && Tutorial()->step() == 1; }, 120)) {
        std::fprintf(stderr, "tutorial: no overlay on level 1-1\n");
        return false;
    }
    r.Frames(40);  // the fade-in and the bubble
    r.Shot("tutorial_1_tap_the_ball");
    // A tap beside the ball is swallowed; a tap on the ball (a little off its centre) aims at it.
    PoolBall* ball = Pools::Instance()->CustomBallsArray().front();
    // Kept for the whole lesson: both taps are placed from it, and later it gives the angle at
    // which the drag begins.
    const Vector2 at = Run::TableToScreen(ball->position());
    // The offset is 200 pixels long (160 and 120 at right angles), well clear of the 22 pixels
    // used for the tap that should count.
    r.Tap(at + Vector2(-160, -120));
    std::printf("tap beside the ball: step %d\n", Tutorial()->step());
    r.Tap(at + Vector2(0, 22));
    r.Frames(10);
    std::printf("tap on the ball: step %d, aim %.3f deg off the pot line\n", Tutorial()->step(), AimError(Tutorial()));
    if (Tutorial()->step() == 2) {
        r.Frames(30);
        r.Shot("tutorial_2_turn_the_cue");
        // Drag around the cue ball, far out so that a pixel turns the cue by a few hundredths of a
        // degree, towards the pot line until the lesson takes the aim.
        const Vector2 centre = Run::TableToScreen(Pools::Instance()->CueBall()->GetPosition());
        // The finger starts on the line from the cue ball through the target ball, 320 pixels out.
        // At that radius one pixel sideways is 1/320 radian, about 0.18 degrees around the ball.
        const float angle0 = std::atan2(at.y - centre.y, at.x - centre.x);
        Vector2 p = centre + 320.0f * Vector2(std::cos(angle0), std::sin(angle0));
        r.Press(p);
        int moves = 0;
        bool mid = false;
        // The overlay is looked up again each round since a move may end the step. The limit of
        // 600 moves keeps a lesson that never takes the aim from looping for ever; the check for
        // step 3 below then reports it.
        while (Tutorial() && Tutorial()->step() == 2 && moves < 600) {
            const float err = AimError(Tutorial());
            // Counter-clockwise on screen is a positive error to close: move the finger that way.
            const Vector2 radial = glm::normalize(p - centre);
            // The radial direction turned 90 degrees counter-clockwise: (1, 0) gives (0, 1). It is
            // worked out again from each new position, so the straight steps follow a circle
            // closely.
            const Vector2 tangent(-radial.y, radial.x);
            // The step shrinks with the error to avoid swinging past the line: 1 degree off moves
            // 4 pixels, 10 degrees would give 40 and is cut to 6, and 0.1 degrees would give 0.4
            // and is raised to 0.6 so that the finger keeps moving.
            const float step = std::clamp(std::abs(err) * 4.0f, 0.6f, 6.0f);
            p += tangent * (err > 0 ? step : -step);
            r.Move(p);
            ++moves;
            if (!mid && moves == 4) {
                r.Shot("tutorial_2_turning");
                mid = true;
            }
        }
        r.Release(p);
        std::printf("turned the cue in %d moves: step %d, aimed %d\n", moves, Tutorial() ? Tutorial()->step() : -1,
                    Tutorial() ? int(Tutorial()->m_Aimed) : -1);
        // Dragging again leaves the cue alone.
        const float yaw = Pools::CurrentCue()->transform()->eulerAngles().y;
        r.Press(p);
        for (int i = 0; i < 10; ++i) r.Move(p + Vector2(0, 8.0f * i));
        r.Release(p + Vector2(0, 80));
        // This figure is only printed for the reader; a cue that did turn would not change the
        // function's result.
        std::printf("a drag after the aim: the cue turned %.4f deg\n", Pools::CurrentCue()->transform()->eulerAngles().y - yaw);
    }
    // Reached with or without the drag: a tap that left the lesson at some step other than 2 skips
    // the turning and is judged here.
    if (!Tutorial() || Tutorial()->step() != 3) {
        std::fprintf(stderr, "tutorial: not at the power step\n");
        return false;
    }
    r.Frames(30);
    r.Shot("tutorial_3_pull_the_power_bar");
    std::optional<ShotParams> struck;
    PoolCue* cue = Pools::CurrentCue();
    // The address of `struck` is the key under which the listener is added and removed. The
    // handler writes to this local, so it has to be removed before the function returns, which is
    // why Remove comes ahead of the check for a missing shot.
    cue->onStrike.Add(&struck, [&](const ShotParams& s) { struck = s; });
    FireSlider* bar = BaseUIController::fireSlider();
    const Vector2 knob = Run::UiCentre(bar->sliderTrans()->transform());
    // A tiny pull and release does nothing.
    r.Press(knob);
    r.Move(knob - Vector2(0, 4));
    r.Release(knob - Vector2(0, 4));
    r.Frames(20);
    std::printf("a pull of 4 px: step %d, shot %s\n", Tutorial() ? Tutorial()->step() : -1, struck ? "yes" : "no");
    // The real pull: 80% of the bar.
    const float pull = 0.8f * bar->maxPower();
    r.Press(knob);
    // Twelve equal moves, the last landing exactly where the finger is released: the third is at a
    // quarter of the pull, the twelfth at all of it.
    for (int i = 1; i <= 12; ++i) r.Move(knob - Vector2(0, pull * i / 12));
    r.Shot("tutorial_3_power_pulled");
    r.Release(knob - Vector2(0, pull));
    r.Frames(20);
    cue->onStrike.Remove(&struck);
    if (!struck) {
        std::fprintf(stderr, "tutorial: no shot\n");
        return false;
    }
    // The bar's figure is computed here, not read from the bar: 0.8 to the power 1.1 is about
    // 0.78. The shot itself is expected at 0.5, so the two numbers are meant to differ.
    std::printf("shot: strength %.2f (the bar showed %.2f), tutorial %s\n", struck->strength, std::pow(0.8f, 1.1f),
                Tutorial() ? "still there" : "gone");
    r.Frames(10);
    r.Shot("tutorial_4_the_shot");
    // Waits up to 20 seconds of game time for the balls to stop. The answer is not used: a table
    // still rolling affects the pictures, not the result.
    r.Until([] { return GameManager::Rules() && GameManager::Rules()->State() != GlobalState::ROLLING; }, 60 * 20);
    r.Frames(60);
    r.Shot("tutorial_5_after_the_shot");
    return std::abs(struck->strength - 0.5f) < 1e-6f && !Tutorial();
}

MasseTutorial* Masse() {
    engine::GameObject* go = engine::GameObject::Find("BattleCanvas/Tutorial");
    return go ? go->GetComponent<MasseTutorial>() : nullptr;
}

// Level 2-1: tap, tap, the spin marker down to full back-spin, the cue up to 64 degrees, the shot.
bool PlayMasse(Run& r) {
    if (!r.Until([] { return Masse() && Masse()->step() == 1; }, 120)) return false;
    r.Frames(40);
    r.Shot("masse_1_tap_the_ball");
    // The steps are not checked between these two taps. A tap that failed to advance the lesson
    // shows in the pictures and the printed steps, and in the result only through the final shot.
    r.Tap({300, 300});
    r.Frames(30);
    r.Shot("masse_2_open_the_spin_panel");
    r.Tap({300, 300});
    r.Frames(30);
    r.Shot("masse_3_drag_the_spin_down");
    Siding* siding = BaseUIController::siding();
    const Vector2 centre = Run::UiCentre(siding->sideBallO()->transform());
    r.Press(centre);
    // Ten moves of 6 pixels bring the marker 60 pixels below its centre, and it is held there for
    // 20 frames before the release at the same point.
    for (int i = 1; i <= 10; ++i) r.Move(centre - Vector2(0, 6.0f * i));
    r.Frames(20);
    r.Release(centre - Vector2(0, 60));
    std::printf("masse: spin %.1f, %.1f, step %d\n", siding->sidingOffset().x, siding->sidingOffset().y, Masse() ? Masse()->step() : -1);
    r.Frames(30);
    r.Shot("masse_4_raise_the_cue");
    const Vector3 pivot = siding->m_MasseCue->transform()->position();
    auto at = [&](float deg) {
        // A point 60 units from the cue's pivot at the given angle, 0 being to the right and 90
        // straight up. The pivot was read once before the drag, so the finger stays on one arc
        // even while the cue moves.
        const Vector3 w = pivot + Vector3(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)), 0) * 60.0f;
        return engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(), w);
    };
    r.Press(at(5));
    // The finger goes from 5 degrees through 9, 13 and so on to 85. The result asks for an
    // elevation of 64, so the cue's angle is not simply the finger's.
    for (int i = 1; i <= 20; ++i) r.Move(at(5 + 4.0f * i));
    r.Release(at(85));
    std::printf("masse: elevation %d, step %d\n", siding->MasseAngle(), Masse() ? Masse()->step() : -1);
    r.Frames(30);
    r.Shot("masse_5_shoot");
    std::optional<ShotParams> struck;
    PoolCue* cue = Pools::CurrentCue();
    cue->onStrike.Add(&struck, [&](const ShotParams& s) { struck = s; });
    const Vector2 knob = Run::UiCentre(BaseUIController::fireSlider()->sliderTrans()->transform());
    const float pull = 0.4f * BaseUIController::fireSlider()->maxPower();
    r.Press(knob);
    for (int i = 1; i <= 8; ++i) r.Move(knob - Vector2(0, pull * i / 8));
    r.Release(knob - Vector2(0, pull));
    r.Frames(40);
    cue->onStrike.Remove(&struck);
    r.Shot("masse_6_the_shot");
    r.Until([] { return GameManager::Rules() && GameManager::Rules()->State() != GlobalState::ROLLING; }, 60 * 20);
    r.Frames(30);
    r.Shot("masse_7_after_the_shot");
    // Tested only after the last pictures, so a run without a shot still leaves them for
    // inspection.
    if (!struck) return false;
    std::printf("masse shot: strength %.2f, elevation %.0f, spin %.1f %.1f\n", struck->strength, struck->elevation, struck->spin.x, struck->spin.y);
    // Strength must be full although the bar was pulled to just 40%. The comparisons are exact,
    // with no tolerance as in PlayTutorial, so even a rounding difference in either value fails
    // the run.
    return struck->strength == 1.0f && struck->elevation == 64.0f && !Masse();
}

bool ShowAdverts(Run& r) {
    int rewards = 0;
    // Counts the rewards and adds 5 stamina for each, so the printed before and after values show
    // the grant as well. The count is what the function returns on.
    AdCallback::rewards().VedioPlayedCallback_Launch.Add(&rewards, [&] {
        ++rewards;
        Stamina::Instance().Add(5);
    });
    const int before = Stamina::Instance().value();
    SDKTools::Instance().PlayVedioRecoverPhysical();
    r.Frames(60);
    r.Shot("ad_standin_video");
    r.Frames(90);
    r.Shot("ad_standin_video_skippable");
    engine::GameObject* video = StandInHost::Video();
    if (!video) return false;
    // By now 150 frames, two and a half seconds, have passed since the video was asked for, and
    // the skip button is tapped by its path inside the overlay.
    r.Tap(Run::OverlayCentre(video->transform()->Find("Screen/Skip")->gameObject()));
    r.Frames(5);
    std::printf("stand-in video skipped: %d reward(s), stamina %d -> %d\n", rewards, before, Stamina::Instance().value());
    AdCallback::rewards().VedioPlayedCallback_Launch.Remove(&rewards);

    IAd* ad = AdManagerOld::instance().curAd();
    ad->ShowBanner(LumoAd::BOTTOM);
    ad->ShowInterstitial();
    r.Frames(15);
    r.Shot("ad_standin_interstitial_and_banner");
    // Closing the interstitial leaves the banner alone for the next picture; the banner is then
    // hidden so that it does not appear in those of the shared windows.
    r.Tap(Run::OverlayCentre(StandInHost::Interstitial()->transform()->Find("Panel/Close")->gameObject()));
    r.Frames(10);
    r.Shot("ad_standin_banner");
    ad->HideBanner();

    using V = UIADViewWnd::ADViewType;
    UIADViewWnd::Show(V::Video);
    r.Frames(5);
    r.Shot("adview_video_offer");
    UIADViewWnd::Show(V::Get, 5, 0);
    r.Frames(5);
    r.Shot("adview_reward");
    UIADViewWnd::Show(V::NotEnough);
    r.Frames(5);
    r.Shot("adview_not_enough_chips");
    UIADViewWnd::ShowTip("这是提示窗口", [] {}, [] {}, false);
    r.Frames(5);
    r.Shot("adview_tip");
    UIADViewWnd::ShowGift("新手礼包", [] {});
    r.Frames(5);
    r.Shot("adview_gift");
    UIADViewWnd::Show(V::Full);
    r.Frames(5);
    r.Shot("adview_full");
    UIADViewWnd* v = UIADViewWnd::existing();
    v->HideAll();
    // The rate window is switched on directly, after the others are hidden, while the parent
    // object is still active. The parent is switched off afterwards to keep it out of the rate
    // dialog's picture.
    v->rateWnd->SetActive(true);
    r.Frames(5);
    r.Shot("adview_rate");
    v->HideAll();
    v->gameObject()->SetActive(false);

    RateThisApp::Show();
    r.Frames(20);
    r.Shot("rate_dialog");
    RateThisApp::instance()->Later();
    r.Frames(20);

    CheckTouch::Show([] { std::printf("chest screen: its action ran\n"); });
    engine::GameObject* chest = CheckTouch::instance()->transform()->Find("Chest")->gameObject();
    // Four taps, a picture partway, then four more and a second and a half for the screen to
    // finish. Whether its action ran is only seen in the output.
    for (int i = 0; i < 4; ++i) r.Tap(Run::OverlayCentre(chest));
    r.Frames(10);
    r.Shot("chest_screen");
    for (int i = 0; i < 4; ++i) r.Tap(Run::OverlayCentre(chest));
    r.Frames(90);

    // Switched on last so that the overlay stays out of the earlier pictures, unless --debug had
    // it on from the start.
    DebugOverlay::SetEnabled(true);
    r.Frames(5);
    r.Shot("debug_overlay");
    return rewards == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Run r;
    r.out = "shots";
    std::string level = "1-1";
    // Steps by one because --debug takes no value; the other options move `i` on past theirs. An
    // option that lacks its value at the end of the line is ignored.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) r.out = argv[++i];
        else if (a == "--level" && i + 1 < argc) level = argv[++i];
        else if (a == "--debug") DebugOverlay::SetEnabled(true);  // the overlay from the start: the shot's trail
    }
    std::filesystem::create_directories(r.out);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Paths::SetExecutablePath(argv[0]);
    // The mode and the level are global state and are set before the battle scene is loaded, so
    // that it is built for this mission.
    GameManager::GType = GameType::Mission;
    LevelDataIndex::CurrentLevel = LevelDataIndex::Shipped()->Item(level);
    SetSceneVisuals(true);
    RegisterScenes();
    bool ok = false;
    {
        engine::World world;
        engine::Application::Options opt;
        engine::Application app(opt);
        if (!app.Init(world)) {
            std::fprintf(stderr, "tutorial: no window\n");
            return 1;
        }
        r.world = &world;
        r.renderer = app.renderer();
        r.window = app.window();
        world.LoadSceneNow(kBattleScene);
        // Level 2-1 has the massé lesson instead, and its result alone decides the exit code; the
        // adverts are not shown.
        if (level == "2-1") {
            ok = PlayMasse(r);
            std::printf("the massé tutorial played to its shot: %s\n", ok ? "yes" : "no");
            world.SendApplicationQuit();
            return ok ? 0 : 1;
        }
        const bool tutorial = PlayTutorial(r);
        // Run even when the tutorial failed, so the advert pictures are still made; the two
        // results are combined only afterwards.
        const bool adverts = ShowAdverts(r);
        std::printf("tutorial played to its shot: %s; one reward from the stand-in video: %s\n", tutorial ? "yes" : "no",
                    adverts ? "yes" : "no");
        ok = tutorial && adverts;
        // The quit notice goes out before the save, so that values stored in answer to it are
        // written too.
        world.SendApplicationQuit();
        engine::KeyValueStore::Instance().Save();
    }
    return ok ? 0 : 1;
}
