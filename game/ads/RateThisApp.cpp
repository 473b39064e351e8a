/*
 * Builds and runs the dialog that asks for a store rating. Show instantiates the registered
 * template and fills in the reward; Sure then goes to StorePage. Both ways back, the resume signal
 * and the direct call when nothing opened, meet in OnReturnFromStore, where m_RatingApp decides
 * whether a reward is due. OpenRateAppDialog stands apart and only computes an answer from the
 * stored settings.
 */
#include "game/ads/RateThisApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/tween/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCanvas.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/StorePage.h"
#include "game/ads/UIADViewWnd.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/core/Stamina.h"
#include "game/core/StoredSettings.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {
GameObject* BuildDialog(Transform* parent) {
    const Theme& theme = Theme::Get();
    engine::Image* back = BuildImage(parent, {.name = "RateThisApp", .color = theme.palette.backdrop, .raycastTarget = true});
    GameObject* go = back->gameObject();
    auto* dialog = go->AddComponent<RateThisApp>();
    PanelDef window;
    window.name = "Window";
    window.rect = RectDef::Centered({0, 0}, {620, 400});
    window.background = ImageDef::Panel(theme.radius.window);
    window.texts.push_back({.name = "Title", .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 56}), .text = "喜欢这个游戏吗？",
                            .size = theme.text.title, .title = true, .color = theme.palette.gold, .style = engine::FontStyle::Bold});
    window.texts.push_back({.name = "Desc", .rect = RectDef::Centered({0, 40}, {560, 48}), .text = "给我们一个好评，送你体力", .size = theme.text.lead});
    window.images.push_back({.name = "Icon", .rect = RectDef::Centered({-40, -30}, {64, 64}), .sprite = engine::Sprite::Find("Icons/image_props1")});
    window.texts.push_back({.name = "PhysicalGet", .rect = RectDef::Centered({40, -30}, {120, 64}), .text = "", .size = theme.text.figure,
                            .color = theme.palette.gold, .alignment = engine::TextAnchor::MiddleLeft});
    ButtonDef sure;
    sure.name = "Sure";
    sure.rect = RectDef::Centered({-140, -130}, {240, 72});
    sure.text = "去评分";
    // The buttons hold a handle, not a pointer, so a click that arrives after the dialog is
    // destroyed does nothing.
    sure.onClick = [dialog = engine::Handle<RateThisApp>(dialog)] {
        if (RateThisApp* d = dialog.Get()) d->Sure();
    };
    // Copied from "sure" for size and style; the name, place, caption and handler must all be
    // replaced, or this button would act as a second Sure.
    ButtonDef later = sure;
    later.name = "Later";
    later.rect = RectDef::Centered({140, -130}, {240, 72});
    later.text = "以后再说";
    later.onClick = [dialog = engine::Handle<RateThisApp>(dialog)] {
        if (RateThisApp* d = dialog.Get()) d->Later();
    };
    window.buttons = {sure, later};
    engine::RectTransform* panel = BuildPanel(go->transform(), window);
    dialog->m_PhysicalGet = panel->transform()->Find("PhysicalGet")->gameObject()->GetComponent<engine::Text>();
    dialog->m_Animator = AddShowHide(go, false);
    return go;
}
}  // namespace

RateThisApp* RateThisApp::Show(Transform* parent) {
    if (!engine::Resources::Has(kTemplate)) engine::Resources::Register(kTemplate, BuildDialog);
    GameObject* go = engine::Resources::Instantiate(kTemplate, parent ? parent : AdCanvas::Root());
    RateThisApp* dialog = go ? go->GetComponent<RateThisApp>() : nullptr;
    if (!dialog) return nullptr;
    s_instance = dialog;
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->Stretch();
    if (engine::Text* t = dialog->m_PhysicalGet.Get()) t->SetText("×" + std::to_string(ConstantData::RateAppPhysicalGet));
    if (engine::Animator* a = dialog->m_Animator.Get()) a->SetTrigger("Show");
    return dialog;
}

// With interval 20 and progress 5, index 40 asks (40 % 20 is 0) and index 41 does not; with
// progress 40, index 40 is refused because 40 is not under 40.
bool RateThisApp::ShouldAsk(int interval, int progress, int index) {
    if (interval == ConstantData::RateInterval40) return false;
    if (!(progress < index)) return false;
    // Must come before the modulo below, which would divide by zero. As progress has to be under
    // index, interval 0 says yes only for index 0 with a negative progress.
    if (interval == 0) return index == 0;
    if (interval == -1) return true;
    return index % interval == 0;
}

bool RateThisApp::OpenRateAppDialog() {
    // The first call also stores a default interval, whatever the answer turns out to be.
    if (!StoredSettings::Has(StoredKeys::RateInterval)) StoredSettings::Set(StoredKeys::RateInterval, ConstantData::RateInterval20);
    const int interval = StoredSettings::Get(StoredKeys::RateInterval);
    const int progress = StoredSettings::Get(StoredKeys::RateProgress);
    const auto level = LevelDataIndex::CurrentLevel;
    // Without a current level the index is -1, which a progress of 0 or more turns into a no.
    const int index = level ? LevelDataIndex::GetIndex(level->FileName) : -1;
    return ShouldAsk(interval, progress, index);
}

void RateThisApp::Start() {}

void RateThisApp::Sure() {
    // Written before the player leaves, whether or not a rating follows: ShouldAsk refuses from
    // here on.
    StoredSettings::Set(StoredKeys::RateInterval, ConstantData::RateInterval40);
    // Needed before Open, since OnReturnFromStore does nothing while it is false.
    m_RatingApp = true;
    if (!StorePage::Open()) OnReturnFromStore();  // nothing left the app: it is back at once
}

void RateThisApp::Later() { Hide(); }

void RateThisApp::Hide() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Hide");
    // Waits for the theme's show time plus 0.05 s, so the hide animation can play before the
    // object goes.
    engine::Destroy(gameObject(), Theme::Get().motion.show + 0.05f);
}

void RateThisApp::OnApplicationPause(bool paused) {
    if (!paused && m_RatingApp) OnReturnFromStore();
}

void RateThisApp::OnReturnFromStore() {
    if (!m_RatingApp) return;
    // Cleared first, so another resume while the dialog is still fading gives no second reward.
    m_RatingApp = false;
    Hide();
    // The routine uses nothing of the dialog, which may be gone before the wait ends.
    struct Reward {
        static engine::Routine Run() {
            co_await engine::WaitReal(kRewardDelay);
            const int amount = ConstantData::RateAppPhysicalGet;
            std::string text = OrvLocalizationConfiguration::GetFormatValue(TextId::RateReward, {std::to_string(amount)});
            if (text.empty()) text = "感谢评价！获得 " + std::to_string(amount) + " 体力";
            UIADViewWnd::ShowTip(text, nullptr, nullptr, false);
            Stamina::Instance().Add(amount);
        }
    };
    // On the bridge: the dialog is going.
    AndroidTool::single()->StartRoutine(Reward::Run());
}

void RateThisApp::OnDestroy() {
    // A newer dialog may have taken over s_instance through Show; only the current one may clear
    // it.
    if (s_instance.Get() == this) s_instance.Reset();
    engine::Delegate0Args& event = s_onDestroy.Get();
    if (event.Empty()) return;
    // The callbacks are taken out before they run, so one that registers again is kept for the
    // next dialog instead of being cleared.
    engine::Delegate0Args once = std::move(event);
    event.Clear();
    once.Invoke();
}

}  // namespace game
