/*
 * Plays the part of the host's advert screens on the desktop. Call sorts the method name into a
 * video, an interstitial or the banner; each is built as UI on the advertising canvas and
 * remembered in g_onScreen, which guards against a second one of its kind. Only the video answers:
 * StandInVideo counts down, and its Finish passes the result through "done" to the bridge. Other
 * methods are just logged.
 */
#include "game/ads/StandInHost.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCanvas.h"
#include "game/ads/AndroidTool.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

// Handles, so an overlay that has been destroyed reads as null and the next request can build a
// new one; video and interstitial are not reset by hand.
struct OnScreen {
    engine::Handle<GameObject> video, interstitial, banner;
};
engine::WorldLocal<OnScreen> g_onScreen;

// The stand-in's own mark, so that nobody takes it for an advert.
const engine::Color kStandInTag{0.95f, 0.55f, 0.15f, 1.0f};

GameObject* Backdrop(const std::string& name) {
    const Theme& theme = Theme::Get();
    engine::Image* img = BuildImage(AdCanvas::Root(), {.name = name, .color = theme.palette.backdrop, .raycastTarget = true});
    // Set after building, so the backdrop dims at 0.85 whatever alpha the palette's colour has.
    img->color.a = 0.85f;
    return img->gameObject();
}

void Tag(engine::Transform* parent, const std::string& text, Vector2 at, float width = 560) {
    engine::Image* tag = BuildImage(parent, ImageDef::RoundedRect("StandInTag", RectDef::At({0.5f, 1}, {0.5f, 1}, at, {width, 44}),
                                                                  Theme::Get().radius.small, kStandInTag));
    BuildText(tag->transform(), {.name = "Text", .text = text, .size = Theme::Get().text.body, .color = Theme::Get().palette.chrome,
                                 .style = engine::FontStyle::Bold});
}

}  // namespace

GameObject* StandInHost::Video() { return g_onScreen->video.Get(); }
GameObject* StandInHost::Interstitial() { return g_onScreen->interstitial.Get(); }
GameObject* StandInHost::Banner() { return g_onScreen->banner.Get(); }

void StandInHost::Call(const std::string& method, const std::string& argument) {
    if (method == AndroidTool::gameVideo1) {
        char* end = nullptr;
        const long id = std::strtol(argument.c_str(), &end, 10);
        // The whole argument must be a number: "12" gives 12, while "12a" stops early and gives
        // -1. Empty text needs its own check, because strtol then leaves "end" on the terminator,
        // which looks like a full read.
        PlayVideo(end && *end == 0 && !argument.empty() ? static_cast<int>(id) : -1);
    } else if (method == AndroidTool::gameVideo2 || method == AndroidTool::gameVideo3 || method == AndroidTool::gameVideo7 ||
               method == "ShowInterstitial" || method == "ShowSpecialInterstitial") {
        ShowInterstitial(method);
    } else if (method == "ShowBanner") {
        ShowBanner();
    } else if (method == "HideBanner" || method == AndroidTool::gameVideo8) {
        HideBanner();
    } else {
        // Customer service, more games, the privacy page, the store variant, quitting: the desktop
        // has no host screens for them.
        engine::LoggerHelper::Info("stand-in host: " + method + "(" + argument + ") has no desktop counterpart", false);
    }
}

void StandInHost::PlayVideo(int id) {
    AndroidTool* bridge = AndroidTool::single();
    // An unreadable id arrives here as -1 and is refused like a second video; the bridge gets a
    // failure answer either way, so the request is not silently dropped.
    if (Video() || id < 0) {
        // One video at a time, as the host's player is.
        engine::LoggerHelper::Warning("stand-in host: no video for " + std::to_string(id) + " (one is playing)", false);
        bridge->AdFailCallBack(std::to_string(id));
        return;
    }
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    GameObject* root = Backdrop("StandInVideo");
    auto* video = root->AddComponent<StandInVideo>();
    engine::Transform* t = root->transform();
    // The "screen" of the video: a dark frame with a slowly filling bar, nothing that looks like an advert.
    engine::Color opaque = p.chrome;
    opaque.a = 1.0f;
    engine::Image* screen = BuildImage(t, ImageDef::RoundedRect("Screen", RectDef::Centered({0, 10}, {760, 430}), theme.radius.window, opaque));
    engine::Transform* s = screen->transform();
    Tag(s, "替身广告 · 桌面版没有真实广告", {0, -22});
    BuildText(s, {.name = "Title", .rect = RectDef::Centered({0, 80}, {700, 60}), .text = "激励视频（替身）", .size = theme.text.title,
                  .title = true, .color = p.gold, .style = engine::FontStyle::Bold});
    video->m_Countdown = BuildText(s, {.name = "Countdown", .rect = RectDef::Centered({0, 10}, {700, 50}), .size = theme.text.lead});
    BuildImage(s, ImageDef::RoundedRect("Track", RectDef::Centered({0, -50}, {600, 16}), 8, p.well));
    // Its left edge is the fixed point: pivot x 0 at -300 covers -300 to 300, the same as the
    // track, and scaling x to 0.5 fills just -300 to 0.
    engine::Image* bar = BuildImage(s, ImageDef::RoundedRect("Bar", RectDef::Centered({-300, -50}, {600, 16}, {0, 0.5f}), 8, p.gold));
    bar->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    video->m_Bar = bar->gameObject();
    // The button covers y -152 to -80, below the bar's lower edge at -58 and above the note's
    // upper edge at -167.
    ButtonDef skip;
    skip.name = "Skip";
    // Between the bar and the note at the foot of the screen, clear of both.
    skip.rect = RectDef::Centered({0, -116}, {260, 72});
    skip.text = "跳过";
    // A raw pointer is enough here: the button sits under the object that carries the component,
    // so both go together.
    skip.onClick = [video] { video->Skip(); };
    video->m_Skip = BuildButton(s, skip)->gameObject();
    // Hidden until Update has counted kSkipAfter seconds.
    video->m_Skip->SetActive(false);
    ButtonDef close;
    close.name = "Close";
    close.rect = RectDef::At({1, 1}, {1, 1}, {-10, -10}, {64, 64});
    close.text = "×";
    close.image.color = p.warningDeep;
    close.onClick = [video] { video->Close(); };
    BuildButton(s, close);
    BuildText(s, {.name = "Note", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 12}, {700, 36}), .text = "关闭则不发放奖励",
                  .size = theme.text.caption, .color = p.faint});
    // The bridge is held by handle in case it goes before the video does; the id is kept so that
    // the answer names the video that was requested.
    video->done = [bridge = engine::Handle<AndroidTool>(bridge), id](bool watched) {
        if (AndroidTool* b = bridge.Get()) {
            if (watched) b->AdSuccessCallBack(std::to_string(id));
            else b->AdFailCallBack(std::to_string(id));
        }
    };
    g_onScreen->video = root;
    engine::LoggerHelper::Info("stand-in host: rewarded video " + std::to_string(id), false);
}

void StandInHost::ShowInterstitial(const std::string& method) {
    if (Interstitial()) return;
    const Theme& theme = Theme::Get();
    GameObject* root = Backdrop("StandInInterstitial");
    // Closes the placeholder after 4 s if the player does not; neither way of closing tells the
    // bridge anything.
    root->AddComponent<StandInTimeout>();
    engine::Color opaque = theme.palette.chrome;
    opaque.a = 1.0f;
    engine::Image* panel = BuildImage(root->transform(), ImageDef::RoundedRect("Panel", RectDef::Centered({0, 0}, {640, 360}), theme.radius.window, opaque));
    // Narrower and moved left to clear the close button: the tag spans x -230 to 190 and the
    // button starts at 246, while the default width of 560 would reach 260.
    Tag(panel->transform(), "替身广告 · 插屏", {-20, -22}, 420);
    BuildText(panel->transform(), {.name = "Title", .rect = RectDef::Centered({0, 20}, {600, 60}), .text = "插屏广告占位", .size = theme.text.title,
                                   .title = true, .color = theme.palette.gold});
    BuildText(panel->transform(), {.name = "Method", .rect = RectDef::Centered({0, -50}, {600, 40}), .text = method,
                                   .size = theme.text.caption, .color = theme.palette.faint});
    ButtonDef close;
    close.name = "Close";
    close.rect = RectDef::At({1, 1}, {1, 1}, {-10, -10}, {64, 64});
    close.text = "×";
    close.image.color = theme.palette.warningDeep;
    close.onClick = [go = engine::Handle<GameObject>(root)] {
        if (GameObject* g = go.Get()) engine::Destroy(g);
    };
    BuildButton(panel->transform(), close);
    g_onScreen->interstitial = root;
}

void StandInHost::ShowBanner() {
    if (Banner()) return;
    const Theme& theme = Theme::Get();
    engine::Image* banner = BuildImage(AdCanvas::Root(), ImageDef::RoundedRect("StandInBanner", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 2}, {640, 56}),
                                                                               theme.radius.small, theme.palette.chromeSoft));
    BuildImage(banner->transform(), ImageDef::RoundedRect("Edge", RectDef::Span({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {12, 0}), 4, kStandInTag));
    BuildText(banner->transform(), {.name = "Text", .text = "横幅广告占位（替身）", .size = theme.text.body, .color = theme.palette.text});
    g_onScreen->banner = banner->gameObject();
}

void StandInHost::HideBanner() {
    if (GameObject* b = Banner()) engine::Destroy(b);
    // Reset at once, so a ShowBanner right after this builds a new banner even if the destroyed
    // one is still in place.
    g_onScreen->banner.Reset();
}

void StandInVideo::Update() {
    if (m_Finished) return;
    m_Elapsed += engine::Time::unscaledDeltaTime();
    // Clamped so that a long last frame shows 0, not a negative count; rounding up below makes 0.8
    // s left read as 1.
    const float left = std::max(0.0f, StandInHost::kVideoLength - m_Elapsed);
    if (engine::Text* t = m_Countdown.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left))) + " 秒后获得奖励");
    if (GameObject* bar = m_Bar.Get()) bar->transform()->SetLocalScale({std::min(1.0f, m_Elapsed / StandInHost::kVideoLength), 1.0f, 1.0f});
    if (GameObject* s = m_Skip.Get(); s && !s->activeSelf() && m_Elapsed >= StandInHost::kSkipAfter) s->SetActive(true);
    if (left <= 0.0f) Finish(true);
}

void StandInVideo::Finish(bool watched) {
    // The skip button, the close button and the countdown can all end the video; the first one
    // decides, and "done" runs once.
    if (m_Finished) return;
    m_Finished = true;
    // Moved to a local because the component is on its way out when the callback runs.
    auto fn = std::move(done);
    engine::Destroy(gameObject());
    if (fn) fn(watched);
}

void StandInTimeout::Update() {
    m_Elapsed += engine::Time::unscaledDeltaTime();
    if (m_Elapsed >= length) engine::Destroy(gameObject());
}

}  // namespace game
