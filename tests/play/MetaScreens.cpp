// Walks the economy's screens in the real engine as a player would, by pointer events, and saves
// pictures of them: the shop's item page and a purchase, its cue page and a cue bought, the
// ladder's state, a game against the chosen opponent with the item bar used, and the ladder again
// after that opponent was beaten. The ladder is shown by a plain list of the driver's own (the
// launch screen has the real one): what it shows is the ladder's table, locks and the wallet.
//
//   export POOL_DATA_DIR=$(mktemp -d)
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy POOL_ASSETS_DIR=assets build/tests/pool_meta_driver --out shots
//
// The game itself is not played out: the win is the end-of-game window's part (the prize through
// the wallet, the next opponent opened), done here as that window does it. Exits 0 when every
// step found what it pressed.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ai/AIPlayer.h"
#include "game/config/ConfigReaders.h"
#include "game/core/CameraRoles.h"
#include "game/core/ConstantData.h"
#include "game/core/Layers.h"
#include "game/core/SceneIndex.h"
#include "game/core/Stamina.h"
#include "game/core/Wallet.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/EternalNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/meta/UIShopPanel.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace game;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMetaScene = 9;

engine::Camera* g_uiCamera = nullptr;
Transform* g_canvas = nullptr;

// A launch-screen stand-in: the UI camera and a canvas, over a plain backdrop.
void BuildMenuScene() {
    EnsureConfigReaders();
    const int ui = engine::LayerMask::NameToLayer("UI");
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -1000});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->role = CameraRoles::UI;
    cam->orthographic = true;
    cam->orthographicSize = 360.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 300.0f;
    cam->backgroundColor = Theme::Get().palette.cover;
    cam->cullingMask = 1 << ui;
    GameObject* canvasGo = GameObject::Create("MenuCanvas");
    canvasGo->SetLayer(ui);
    canvasGo->AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    g_uiCamera = cam;
    g_canvas = canvasGo->transform();
    EternalNode::Create();
}

GameObject* Find(GameObject* root, const std::string& name) {
    std::vector<Transform*> stack{root ? root->transform() : nullptr};
    while (!stack.empty() && stack.back()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
}

// The ladder as a plain row of cards: name, prize, fee, and open or locked; an open card's press
// goes to `choose`.
GameObject* LadderCards(Transform* parent, std::function<void(const BattleInfo&)> choose) {
    const Theme& theme = Theme::Get();
    GameObject* row = BuildRect(parent, "Ladder")->gameObject();
    BuildText(row->transform(), {.name = "Chips",
                                 .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -30}, {400, 50}),
                                 .text = "筹码 " + std::to_string(Wallet::Instance().chips()),
                                 .size = theme.text.title,
                                 .color = theme.palette.gold});
    const auto& rows = BattleInfoMgr::battleInfos();
    for (size_t i = 0; i < rows.size() && i < 5; ++i) {
        const BattleInfo b = rows[i];
        const bool locked = BattleInfoMgr::IsLock(b.id);
        ButtonDef card;
        card.name = "Opponent" + std::to_string(b.id);
        card.rect = RectDef::Centered({-500.0f + 250.0f * i, -20}, {220, 320});
        card.image.color = locked ? theme.palette.well : theme.palette.button;
        card.onClick = [b, locked, choose] {
            if (!locked && choose) choose(b);
        };
        engine::Button* button = BuildButton(row->transform(), card);
        Transform* c = button->transform();
        if (auto portrait = engine::Sprite::Find("Portraits/Title_" + std::to_string(b.id)))
            BuildImage(c, {.name = "Portrait", .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -16}, {120, 120}), .sprite = portrait,
                           .color = locked ? engine::Color(0.4f, 0.4f, 0.4f, 1) : engine::Colors::white});
        BuildText(c, {.name = "Name", .rect = RectDef::Centered({0, -10}, {200, 40}), .text = b.name, .size = theme.text.figure});
        BuildText(c, {.name = "Prize", .rect = RectDef::Centered({0, -60}, {200, 36}), .text = "奖励 " + std::to_string(b.chips),
                      .color = theme.palette.gold});
        BuildText(c, {.name = "Fee", .rect = RectDef::Centered({0, -100}, {200, 36}), .text = "费用:" + std::to_string(b.fee)});
        if (locked)
            BuildImage(c, {.name = "Lock", .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -76}, {80, 80}),
                           .sprite = engine::Sprite::Find("Icons/Lock")});
    }
    return row;
}

struct Driver {
    std::string out = "shots";
    engine::RenderSystem* renderer = nullptr;
    std::deque<std::pair<int, std::function<void()>>> steps;
    bool ok = true;

    void After(int frames, std::function<void()> fn) { steps.emplace_back(frames, std::move(fn)); }
    void Shot(const std::string& name) {
        After(20, [this, name] {
            engine::RenderSystem::RequestRedraw();
            renderer->Draw();
            const std::string file = out + "/" + name + ".png";
            if (engine::WritePng(file, renderer->ReadPixels())) std::printf("  screenshot %s\n", file.c_str());
        });
    }
    // A tap on the named object under `root` (searched when the step runs), through the camera.
    void Tap(std::function<GameObject*()> root, const std::string& name, engine::Camera* (*camera)() = [] { return g_uiCamera; }) {
        auto at = std::make_shared<Vector2>();
        After(8, [this, root, name, at, camera] {
            GameObject* go = Find(root(), name);
            if (!go) {
                std::fprintf(stderr, "meta: nothing named %s to press\n", name.c_str());
                ok = false;
                return;
            }
            *at = engine::RectTransformUtility::ScreenRect(go->GetComponent<engine::RectTransform>(), camera()).center();
            engine::Input::QueuePointerDown(*at);
        });
        After(3, [at] { engine::Input::QueuePointerUp(*at); });
    }
    // A tap on the cue ball where it lies: with the ball in hand, it is put down there.
    void TapCueBall() {
        auto at = std::make_shared<Vector2>();
        After(8, [at] {
            Pools* pools = Pools::Instance();
            const engine::Vector3 s = pools->SceneCamera()->WorldToScreenPoint(pools->CueBall()->GetPosition());
            *at = Vector2(s.x, s.y);
            engine::Input::QueuePointerDown(*at);
        });
        After(3, [at] { engine::Input::QueuePointerUp(*at); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    Driver d;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out") d.out = argv[i + 1];
    std::filesystem::create_directories(d.out);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Paths::SetExecutablePath(argv[0]);
    SetSceneVisuals(true);
    RegisterScenes();
    engine::SceneManager::RegisterScene(kMetaScene, "MetaScreens", [](engine::Scene&) { BuildMenuScene(); });
    BattleInfoMgr::useOpponent = [](const BattleInfo& b) { AIPlayer::UseOpponent(b); };
    {
        engine::World world;
        engine::Application app(engine::Application::Options{});
        if (!app.Init(world)) {
            std::fprintf(stderr, "meta: no window\n");
            return 1;
        }
        d.renderer = app.renderer();
        world.LoadSceneNow(kMetaScene);
        Wallet::Instance().SetChips(500);
        Stamina::Instance().Set(12);

        auto shop = [] { return GameObject::Find("ShopPanel"); };
        auto list = [] { return GameObject::Find("Ladder"); };
        auto hud = [] { return GameObject::Find("BattleCanvas"); };
        d.After(5, [] { UIShopPanel::OpenShopPanel(g_canvas); });
        d.Shot("shop_items");
        d.Tap([] { return Find(GameObject::Find("ShopPanel"), "ShopItem3"); }, "Buy");
        d.Shot("shop_bought");
        d.Tap(shop, "Ok");
        d.Tap(shop, "SwitchCueBtn");
        d.Shot("shop_cues");
        d.After(1, [] { Wallet::Instance().SetChips(3600); });
        d.Tap([] { return Find(GameObject::Find("ShopPanel"), "CueItem10"); }, "Button");
        d.Shot("shop_cue_bought");
        d.Tap(shop, "Back");

        // The ladder: the list, an open opponent chosen, its fee paid and its game loaded.
        d.After(5, [] {
            BattleInfoMgr::Load();
            LadderCards(g_canvas, [](const BattleInfo& b) {
                if (BattleInfoMgr::StartBattle(b.id) == BattleInfoMgr::StartResult::Started)
                    engine::SceneManager::LoadScene(kBattleScene);
            });
        });
        d.Shot("ladder_list");
        d.Tap(list, "Opponent1");
        d.After(60, [] {
            std::printf("  in game against %s, chips %d\n", BattleInfoMgr::currentBattle ? BattleInfoMgr::currentBattle->name.c_str() : "?",
                        Wallet::Instance().chips());
        });
        d.Shot("ladder_game");
        auto hudCamera = [] {
            GameObject* c = GameObject::Find("UICamera");
            return c ? c->GetComponent<engine::Camera>() : nullptr;
        };
        d.Tap(hud, "Item4", hudCamera);
        d.Tap(hud, "Use", hudCamera);
        d.Tap(hud, "Item2", hudCamera);
        d.TapCueBall();
        d.Shot("toolbar_used");

        // The win, as the end-of-game window settles it; then back to the list.
        d.After(5, [] {
            const BattleInfo& b = *BattleInfoMgr::currentBattle;
            Wallet::Instance().Earn(b.chips);
            BattleInfoMgr::UnlockNextLevel(b.id);
            engine::SceneManager::LoadScene(kMetaScene);
        });
        d.After(10, [] {
            LadderCards(g_canvas, nullptr);
            std::printf("  after the win: chips %d, opponent 2 %s\n", Wallet::Instance().chips(),
                        BattleInfoMgr::IsLock(2) ? "locked" : "open");
        });
        d.Shot("ladder_list_after_win");

        for (int frame = 0; frame < 60 * 120 && !d.steps.empty(); ++frame) {
            world.Frame(kDt);
            if (--d.steps.front().first <= 0) {
                auto fn = std::move(d.steps.front().second);
                d.steps.pop_front();
                fn();
            }
        }
        world.SendApplicationQuit();
        engine::KeyValueStore::Instance().Save();
    }
    return d.ok ? 0 : 1;
}
