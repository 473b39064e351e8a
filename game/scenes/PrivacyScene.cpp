/*
 * Shows the privacy notice and moves on to the launch scene once the player agrees. The builder
 * lays out the camera, canvas, window and buttons, and the clicks go to one component on the
 * Privacy object. Both share the value stored under StoredKeys::YinSi: the builder reads it to
 * choose between the full screen and a bare object, Start reads it to skip ahead, and Accept
 * writes it. The child order under Privacy matters, because Accept finds the buttons by index.
 */
#include "game/scenes/PrivacyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneIndex.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "game/table/GameManager.h"
#include "game/ui/TextDialog.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"
#include "game/scenes/UICamera.h"

namespace game {

namespace {

constexpr const char* kNotice =
    "欢迎来到桌球时光！\n\n"
    "我们只在你的设备上保存游戏进度、设置和每日日志，用来记住你的关卡、筹码和体力。"
    "这些数据不会上传，也不会分享给任何人。\n\n"
    "点击「同意」即表示你已阅读并同意本隐私政策。";

}  // namespace

// The time scale goes back to 1 first, whatever an earlier scene left. With 1 already stored,
// m_Accepted is set before the load is asked for, so a later Accept returns at once and Refuse
// stays silent.
void YinSi::Start() {
    engine::Time::SetTimeScale(1.0f);
    if (StoredSettings::Get(StoredKeys::YinSi) == 1) {
        m_Accepted = true;
        engine::SceneManager::LoadScene(kLaunchScene);
    }
}

// Only the first call counts: a second click during the delay would otherwise queue another load.
// The acceptance is stored before the wait, so it does not hinge on the launch scene being
// reached.
void YinSi::Accept() {
    if (m_Accepted) return;
    m_Accepted = true;
    // Child 1 is the Buttons row, built after Notice. The size check covers an object without
    // children, like the bare one made when the notice was accepted earlier.
    if (transform()->children().size() > 1) transform()->children()[1]->gameObject()->SetActive(false);
    StoredSettings::Set(StoredKeys::YinSi, 1);
    if (engine::Transform* loading = transform()->FindDeep("Loading")) loading->gameObject()->SetActive(true);
    Invoke([] { engine::SceneManager::LoadScene(kLaunchScene); }, kAcceptDelay);
}

void YinSi::Refuse() {
    if (!m_Accepted) TopBarTip::Show("同意隐私政策后才能开始游戏");
}

void BuildPrivacyScene() {
    // Accepted before: nothing to show, the launch scene follows at once.
    if (StoredSettings::Get(StoredKeys::YinSi) == 1) {
        engine::GameObject::Create("Privacy")->AddComponent<YinSi>();
        return;
    }
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    const int ui = engine::LayerMask::NameToLayer("UI");
    auto* cam = BuildUICamera("PrivacyCamera");
    cam->backgroundColor = p.cover;

    engine::GameObject* canvasGo = engine::GameObject::Create("PrivacyCanvas");
    canvasGo->SetLayer(ui);
    canvasGo->AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // Has to lie between the clip planes BuildUICamera sets, 0.3 and 300.
    canvas->planeDistance = 100.0f;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    GameManager::SetCurrentUIRoot(canvasGo);
    engine::Transform* root = canvasGo->transform();

    BuildImage(root, {.name = "Background", .sprite = engine::Sprite::Find("UI/LaunchScene/Background"), .color = engine::Colors::white});
    // Its child 0 the notice, child 1 the buttons (hidden once accepted).
    engine::GameObject* privacy = BuildRect(root, "Privacy")->gameObject();
    auto* yinsi = privacy->AddComponent<YinSi>();
    engine::GameObject* notice = BuildRect(privacy->transform(), "Notice")->gameObject();

    ImageDef window = ImageDef::Panel(theme.radius.window);
    window.name = "Window";
    window.rect = RectDef::Centered({0, 30}, {820, 480});
    engine::Image* w = BuildImage(notice->transform(), window);
    BuildText(w->transform(), {.name = "Title", .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 60}), .text = "隐私政策",
                               .size = theme.text.title, .title = true, .color = p.gold, .style = engine::FontStyle::Bold});
    BuildText(w->transform(), {.name = "Body", .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-90, -150}), .text = kNotice,
                               .size = theme.text.body, .alignment = engine::TextAnchor::UpperLeft, .wrap = true});
    engine::Text* loading = BuildText(notice->transform(), {.name = "Loading", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 60}, {400, 48}),
                                                            .text = "加载中...", .size = theme.text.lead, .color = p.gold});
    // Hidden until Accept looks it up by name. It sits under Notice, so hiding the buttons leaves
    // it in view.
    loading->gameObject()->SetActive(false);

    engine::RectTransform* buttons = BuildRect(privacy->transform(), "Buttons", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 50}, {700, 90}));
    // Both buttons are 280 wide and centred 180 off the middle: Refuse spans -320 to -40 and
    // Accept 40 to 320, a gap of 80 inside the 700 wide row.
    ButtonDef refuse;
    refuse.name = "Refuse";
    refuse.rect = RectDef::Centered({-180, 0}, {280, 80});
    refuse.text = "拒绝";
    refuse.image.color = p.chromeSoft;
    refuse.onClick = [yinsi] { yinsi->Refuse(); };
    BuildButton(buttons->transform(), refuse);
    ButtonDef accept;
    accept.name = "Accept";
    accept.rect = RectDef::Centered({180, 0}, {280, 80});
    accept.text = "同意";
    accept.image.color = engine::Color{0.20f, 0.55f, 0.30f, 1};
    accept.onClick = [yinsi] { yinsi->Accept(); };
    BuildButton(buttons->transform(), accept);
}

}  // namespace game
