/*
 * Shows the advert, reward and tip windows, one at a time, on a single view per world.
 * BuildHallWindow makes them all together, inactive, under one backdrop, and adView builds that
 * view on first need. The static Show functions activate the view, hide every window and open one;
 * those that take callbacks store them for its buttons. The tip, item and prop buttons close their
 * window before running the stored callback, and Close switches the whole view off once no window
 * is left. Video offers go out through SDKTools, and their rewards are raised on AdCallback, not
 * here.
 */
#include "game/ads/UIADViewWnd.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdCanvas.h"
#include "game/ads/AdManagerOld.h"
#include "game/ads/RateThisApp.h"
#include "game/ads/SDKTools.h"
#include "game/ads/StorePage.h"
#include "game/config/CommonConfigInfo.h"
#include "game/config/ItemInfo.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/config/Utils.h"
#include "game/ads/AndroidTool.h"
#include "game/core/ConstantData.h"
#include "game/core/Stamina.h"
#include "game/core/StoredSettings.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

// Kept per world, so a new world starts without a view and adView builds its own.
engine::WorldLocal<engine::Handle<UIADViewWnd>> g_adView;
constexpr int kRateRewardCue = 9;

// Replaces the first {0} only: "获取 {0} 筹码" with "100" gives "获取 100 筹码". A pattern without the
// mark comes back unchanged.
std::string Fill(std::string pattern, const std::string& value) {
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

std::string TextOr(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// Builds windows under one root for one host. Handlers reach the host through a handle, so a click
// after the view is gone is dropped.
struct Builder {
    UIADViewWnd* host;
    Transform* root;

    GameObject* Window(const char* name, const std::string& title, Vector2 size = {620, 400}) {
        const Theme& theme = Theme::Get();
        ImageDef ground = ImageDef::Panel(theme.radius.window);
        ground.name = name;
        ground.rect = RectDef::Centered({0, 0}, size);
        engine::Image* panel = BuildImage(root, ground);
        BuildText(panel->transform(), {.name = "Title", .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 56}), .text = title,
                                       .size = theme.text.title, .title = true, .color = theme.palette.gold, .style = engine::FontStyle::Bold});
        ButtonDef close;
        close.name = "Close";
        close.rect = RectDef::At({1, 1}, {1, 1}, {-8, -8}, {64, 64});
        close.text = "×";
        GameObject* go = panel->gameObject();
        close.onClick = [h = engine::Handle<UIADViewWnd>(host), w = engine::Handle<GameObject>(go)] {
            if (UIADViewWnd* v = h.Get()) v->Close(w.Get());
        };
        BuildButton(panel->transform(), close);
        // Windows start inactive, so a view just built shows none until Open.
        go->SetActive(false);
        return go;
    }
    Text* Label(GameObject* w, const char* name, Vector2 at, const std::string& text = {}, bool lead = false) {
        const Theme& theme = Theme::Get();
        return BuildText(w->transform(), {.name = name, .rect = RectDef::Centered(at, {560, 48}), .text = text,
                                          .size = lead ? theme.text.lead : theme.text.body, .wrap = true});
    }
    engine::Image* Icon(GameObject* w, const char* name, Vector2 at) {
        return BuildImage(w->transform(), {.name = name, .rect = RectDef::Centered(at, {96, 96}), .color = engine::Colors::white});
    }
    engine::Button* Button(GameObject* w, const char* name, Vector2 at, const std::string& caption, std::function<void(UIADViewWnd*)> fn,
                           float width = 240) {
        ButtonDef def;
        def.name = name;
        def.rect = RectDef::Centered(at, {width, 72});
        def.text = caption;
        def.onClick = [h = engine::Handle<UIADViewWnd>(host), fn] {
            if (UIADViewWnd* v = h.Get()) fn(v);
        };
        return BuildButton(w->transform(), def);
    }
};

GameObject* BuildHallWindow(Transform* parent) {
    const Theme& theme = Theme::Get();
    engine::Image* back = BuildImage(parent, {.name = "HallWindow", .color = theme.palette.backdrop, .raycastTarget = true});
    GameObject* go = back->gameObject();
    auto* v = go->AddComponent<UIADViewWnd>();
    Builder b{v, go->transform()};

    GameObject* w = b.Window("FullWnd", "体力已满");
    b.Label(w, "Desc", {0, 20}, "体力已满，快去闯关吧！", true);
    // The handle is taken now, because the outer w is reused for each following window.
    b.Button(w, "OK", {0, -110}, "确定", [w = engine::Handle<GameObject>(w)](UIADViewWnd* h) { h->Close(w.Get()); });
    v->fullWnd = w;

    w = b.Window("WatchVideoWnd", "");
    v->txtVideoTitle = w->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    v->txtVideoDesc = b.Label(w, "Desc", {0, 70});
    v->txtPowerDesc = b.Label(w, "PowerDesc", {-140, 0});
    v->txtChipsDesc = b.Label(w, "ChipsDesc", {140, 0});
    // The number picks the reward in OnGetCurrency: 0 for stamina, 1 for chips. With centres at
    // -140 and 140 and a width of 240, the two buttons leave a gap of 40.
    b.Button(w, "PowerVideo", {-140, -110}, "看视频", [](UIADViewWnd* h) { h->OnGetCurrency(0); });
    engine::Button* chipsBtn = b.Button(w, "ChipsVideo", {140, -110}, "看视频", [](UIADViewWnd* h) { h->OnGetCurrency(1); });
    v->txtWatchVideoBtn = chipsBtn->transform()->Find("Text") ? chipsBtn->transform()->Find("Text")->gameObject()->GetComponent<Text>() : nullptr;
    // Narrowed from 560 to sit side by side: at 260 they cover -270 to -10 and 10 to 270, while at
    // full width they would overlap.
    for (auto* t : {v->txtPowerDesc.Get(), v->txtChipsDesc.Get()}) t->rectTransform()->SetSizeDelta(Vector2(260, 48));
    v->watchVideoWnd = w;

    w = b.Window("GetPowerWnd", "恭喜获得");
    v->imgGetItemIcon = b.Icon(w, "Icon", {0, 50});
    v->txtGetItemNumber = b.Label(w, "Number", {0, -20}, "", true);
    v->txtGetPowerDesc = b.Label(w, "Desc", {0, -64});
    b.Button(w, "OK", {0, -140}, "领取", [](UIADViewWnd* h) { h->ClickGetItem(); });
    v->getPowerWnd = w;

    w = b.Window("NotEnoughWnd", "筹码不足");
    b.Label(w, "Desc", {0, 40}, "筹码不够了，看视频或去转盘领取吧", true);
    b.Button(w, "Video", {-140, -100}, "看视频", [](UIADViewWnd* h) { h->WatchVideo(); });
    b.Button(w, "Spin", {140, -100}, "去转盘", [](UIADViewWnd* h) { h->GetFreeChipsFromSpin(); });
    v->notEnoughWnd = w;

    w = b.Window("TipWnd", "提示");
    v->imgTipIcon = b.Icon(w, "Icon", {0, 60});
    v->txtTipWndDesc = b.Label(w, "Desc", {0, -20}, "", true);
    v->txtTipWndDesc->rectTransform()->SetSizeDelta(Vector2(560, 110));
    b.Button(w, "OK", {-140, -130}, "确定", [](UIADViewWnd* h) { h->ClickTipWndOK(); });
    b.Button(w, "Cancel", {140, -130}, "取消", [](UIADViewWnd* h) { h->ClickTipWndCancle(); });
    v->tipWnd = w;

    w = b.Window("UsePropWnd", "使用道具");
    v->imgUsePropIcon = b.Icon(w, "Icon", {0, 40});
    b.Button(w, "Use", {0, -110}, "使用", [](UIADViewWnd* h) { h->ClickUseProp(); });
    v->usePropWnd = w;

    w = b.Window("RateWnd", "给我们评分");
    b.Label(w, "Desc", {0, 40}, "喜欢这个游戏吗？去商店给个好评吧", true);
    b.Button(w, "Rate", {0, -100}, "去评分", [](UIADViewWnd* h) { h->ClickRate(); });
    // The window's own close runs the end of the rate flow too.
    if (Transform* c = w->transform()->Find("Close")) {
        auto* btn = c->gameObject()->GetComponent<engine::Button>();
        // The close action from Builder is removed first; otherwise one click would run both.
        btn->onClick.Clear();
        btn->onClick.Add(btn, [h = engine::Handle<UIADViewWnd>(v)] {
            if (UIADViewWnd* x = h.Get()) x->ClickCloseRate();
        });
    }
    v->rateWnd = w;

    w = b.Window("GetRateRewardWnd", "感谢评价");
    b.Label(w, "Desc", {0, 30}, "送你一支好球杆！", true);
    b.Button(w, "Get", {0, -100}, "领取", [](UIADViewWnd* h) { h->ClickGetRateRewards(); });
    v->getRateRewardWnd = w;

    w = b.Window("GiftWnd", "");
    v->txtGiftTitle = w->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    b.Label(w, "Desc", {0, 30}, "看一段视频，打开礼包", true);
    b.Button(w, "Open", {-140, -100}, "打开", [](UIADViewWnd* h) { h->OpenGift(); });
    b.Button(w, "CloseGift", {140, -100}, "关闭", [](UIADViewWnd* h) { h->CloseGift(); });
    v->giftWnd = w;

    for (const char* name : {"image_props1", "Image_chip2"}) v->spriteList[name] = engine::Sprite::Find(std::string("Icons/") + name);
    return go;
}

void SetText(engine::Handle<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->SetText(s);
}

// An image with no sprite is switched off rather than left empty, and switched back on by the next
// sprite. The test reads the member because the parameter has been moved from.
void SetIcon(engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = img.Get()) {
        i->sprite = std::move(sprite);
        i->gameObject()->SetActive(i->sprite != nullptr);
    }
}

// Loaded once, on first use, and kept; a table without rows gives a default CommonConfigInfo, so
// callers need no check of their own.
const CommonConfigInfo& Common() {
    static const CommonConfigInfo info = [] {
        auto rows = Utils::LoadXML<CommonConfigInfo>("Cfg/Common");
        return rows.empty() ? CommonConfigInfo{} : rows.front();
    }();
    return info;
}

// The pointer stays valid, as the list is static and not changed after loading. With duplicate ids
// the first row wins; an unknown id gives null.
const ItemInfo* FindItem(int id) {
    static const std::vector<ItemInfo> items = Utils::LoadXML<ItemInfo>("Cfg/Item");
    for (const ItemInfo& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

}  // namespace

int UIADViewWnd::VideoPowerReward() { return Common().videoPowerReward; }
int UIADViewWnd::VideoChipReward() { return Common().videoChipReward; }

UIADViewWnd* UIADViewWnd::existing() { return g_adView.Get(); }

// Builds the view if this world has none, which existing() does not do. The result is null when
// the template cannot be instantiated, so callers test it.
UIADViewWnd* UIADViewWnd::adView() {
    if (UIADViewWnd* v = existing()) return v;
    if (!engine::Resources::Has(PATH)) engine::Resources::Register(PATH, BuildHallWindow);
    GameObject* go = engine::Resources::Instantiate(PATH, AdCanvas::Root());
    UIADViewWnd* v = go ? go->GetComponent<UIADViewWnd>() : nullptr;
    g_adView = v;
    return v;
}

std::shared_ptr<engine::Sprite> UIADViewWnd::Icon(const std::string& name) {
    auto it = spriteList.find(name);
    // A null entry counts as not found: a preloaded icon may have been missing, and a failed
    // lookup is not stored below, so the next call tries again.
    if (it != spriteList.end() && it->second) return it->second;
    auto s = engine::Sprite::Find("Icons/" + name);
    if (s) spriteList[name] = s;
    return s;
}

// This list and the one in openWindow must name the same windows: one missing here would stay open
// behind the next, and one missing there would let Close switch the view off under it.
void UIADViewWnd::HideAll() {
    for (auto* w : {&fullWnd, &watchVideoWnd, &getPowerWnd, &notEnoughWnd, &tipWnd, &usePropWnd, &rateWnd, &getRateRewardWnd, &giftWnd})
        if (GameObject* g = w->Get()) g->SetActive(false);
}

GameObject* UIADViewWnd::openWindow() const {
    for (auto* w : {&fullWnd, &watchVideoWnd, &getPowerWnd, &notEnoughWnd, &tipWnd, &usePropWnd, &rateWnd, &getRateRewardWnd, &giftWnd})
        if (GameObject* g = w->Get(); g && g->activeSelf()) return g;
    return nullptr;
}

void UIADViewWnd::Open(GameObject* window) {
    if (window) window->SetActive(true);
}

// Switching the view off with its last window also takes away the backdrop, which catches clicks.
// The next window must therefore come through Show or ShowGetItem, which activate the view again;
// Open alone does not.
void UIADViewWnd::Close(GameObject* window) {
    if (window) window->SetActive(false);
    if (!openWindow()) gameObject()->SetActive(false);
}

void UIADViewWnd::Show(ADViewType type, int power, int chips) {
    // Leaves before the view is built or anything is hidden, so this type changes nothing on
    // screen.
    if (type == ADViewType::Rate) return;
    UIADViewWnd* v = adView();
    if (!v) return;
    v->gameObject()->SetActive(true);
    v->HideAll();
    switch (type) {
        case ADViewType::Full: v->Open(v->fullWnd.Get()); break;
        case ADViewType::Get:
            // Stamina comes first: with power 5 and chips 100 the window shows only the 5.
            if (power > 0) {
                SetIcon(v->imgGetItemIcon, v->Icon("image_props1"));
                SetText(v->txtGetPowerDesc, "获取体力！");
                SetText(v->txtGetItemNumber, std::to_string(power));
            } else if (chips > 0) {
                SetIcon(v->imgGetItemIcon, v->Icon("Image_chip2"));
                SetText(v->txtGetPowerDesc, "获取筹码！");
                SetText(v->txtGetItemNumber, std::to_string(chips));
            }
            v->Open(v->getPowerWnd.Get());
            break;
        case ADViewType::Video:
            SetText(v->txtVideoTitle, TextOr(TextId::VideoOfferTitle, "免费领取"));
            SetText(v->txtVideoDesc, TextOr(TextId::VideoOfferDescription, "观看视频即可获得奖励"));
            v->Open(v->watchVideoWnd.Get());
            break;
        case ADViewType::NotEnough: v->Open(v->notEnoughWnd.Get()); break;
        case ADViewType::Tip: v->Open(v->tipWnd.Get()); break;
        case ADViewType::UseProp: v->Open(v->usePropWnd.Get()); break;
        case ADViewType::GetRateRewards: v->Open(v->getRateRewardWnd.Get()); break;
        case ADViewType::Gift: v->Open(v->giftWnd.Get()); break;
        default: break;
    }
    SetText(v->txtPowerDesc, Fill("获取 {0} 体力", std::to_string(VideoPowerReward())));
    SetText(v->txtChipsDesc, Fill("获取 {0} 筹码", std::to_string(VideoChipReward())));
}

void UIADViewWnd::ShowTip(const std::string& content, std::function<void()> onSure, std::function<void()> onCancel, bool showIcon) {
    Show(ADViewType::Tip);
    UIADViewWnd* v = existing();
    if (!v) return;
    SetText(v->txtTipWndDesc, content);
    // Both are replaced on each call, nulls included, so this tip's buttons cannot run the
    // callbacks of the tip before it.
    v->m_SureCallBack = std::move(onSure);
    v->m_CancelCallback = std::move(onCancel);
    if (engine::Image* i = v->imgTipIcon.Get()) i->gameObject()->SetActive(showIcon && i->sprite);
}

void UIADViewWnd::ShowGetItem(int itemId, int count, std::function<void()> onClick, bool autoTrigger) {
    UIADViewWnd* v = adView();
    if (!v) return;
    v->gameObject()->SetActive(true);
    v->HideAll();
    const ItemInfo* item = FindItem(itemId);
    // Chips use the shared chip icon whatever the item row says. An unknown id gives no icon and
    // an empty name, but the window still opens and its callback still works.
    const std::string icon = item && item->isChip() ? "Image_chip2" : item ? item->icon : "";
    SetIcon(v->imgGetItemIcon, icon.empty() ? nullptr : v->Icon(icon));
    SetText(v->txtGetItemNumber, std::to_string(count));
    SetText(v->txtGetPowerDesc, "获取 " + (item ? item->name : std::string()) + "!");
    v->onClickGetItem = std::move(onClick);
    v->Open(v->getPowerWnd.Get());
    // Counted up on each call, automatic or not, to make older timers void. If one call got 1 and
    // another got 2 before the first wait ended, the first timer finds 2 and leaves the new item
    // alone.
    const int serial = ++v->m_AutoSerial;
    if (autoTrigger) {
        struct Auto {
            static engine::Routine Run(engine::Handle<UIADViewWnd> h, int serial) {
                co_await engine::WaitReal(kAutoTriggerAfter);
                UIADViewWnd* x = h.Get();
                // If the player was quicker, the window is already closed and the timer must not
                // press again.
                if (x && x->m_AutoSerial == serial && x->getPowerWnd && x->getPowerWnd->activeSelf()) x->ClickGetItem();
            }
        };
        // This may run on the view itself: when the view is deactivated its item window is closed,
        // and there is nothing left to press.
        v->StartRoutine(Auto::Run(engine::Handle<UIADViewWnd>(v), serial));
    }
}

void UIADViewWnd::ShowGift(const std::string& title, std::function<void()> closeGift) {
    Show(ADViewType::Gift);
    UIADViewWnd* v = existing();
    if (!v) return;
    SetText(v->txtGiftTitle, title);
    v->onCloseGiftWnd = std::move(closeGift);
}

void UIADViewWnd::ConfirmUseProp(std::shared_ptr<engine::Sprite> icon, std::function<void()> useProp) {
    Show(ADViewType::UseProp);
    UIADViewWnd* v = existing();
    if (!v) return;
    SetIcon(v->imgUsePropIcon, std::move(icon));
    v->onUseProp = std::move(useProp);
}

bool UIADViewWnd::EscapeGiftWnd() {
    UIADViewWnd* v = existing();
    GameObject* gift = v ? v->giftWnd.Get() : nullptr;
    // Tests the hierarchy, so a window inside a hidden view does not count. The result tells the
    // caller whether a gift was open and has been closed here.
    if (!gift || !gift->activeInHierarchy()) return false;
    v->Close(gift);
    if (v->onCloseGiftWnd) v->onCloseGiftWnd();
    return true;
}

bool UIADViewWnd::OpenRateAppDialog() { return RateThisApp::OpenRateAppDialog(); }

void UIADViewWnd::OnGetCurrency(int type) {
    if (type == 1) {
        SDKTools::Instance().PlayVideoRecoverChips();
    } else if (type == 0) {
        // At full stamina no video is played; the full window replaces the offer instead. Types
        // other than 0 and 1 are ignored.
        if (Stamina::Instance().value() < Stamina::Max) SDKTools::Instance().PlayVedioRecoverPhysical();
        else Show(ADViewType::Full);
    }
}

void UIADViewWnd::WatchVideo() { SDKTools::Instance().PlayVideoRecoverChips(); }

void UIADViewWnd::GetFreeChipsFromSpin() {
    Close(notEnoughWnd.Get());
    if (openLuckyPanel) openLuckyPanel();
    else engine::LoggerHelper::Info("the lucky panel is not on this screen", false);
}

void UIADViewWnd::ClickTipWndOK() {
    // Copied first and run last. A callback may open another tip, which replaces m_SureCallBack
    // while the old one is still running, and closing after the call would shut that new tip.
    auto fn = m_SureCallBack;
    Close(tipWnd.Get());
    if (fn) fn();
}

void UIADViewWnd::ClickTipWndCancle() {
    auto fn = m_CancelCallback;
    Close(tipWnd.Get());
    if (fn) fn();
}

void UIADViewWnd::ClickUseProp() {
    auto fn = onUseProp;
    Close(usePropWnd.Get());
    if (fn) fn();
}

void UIADViewWnd::CloseADView() { AdManagerOld::instance().curAd()->HideBanner(); }

void UIADViewWnd::ClickRate() {
    // Set before Open, because the direct call to OnReturnFromStore below does nothing without it.
    m_RatingApp = true;
    StoredSettings::Set(StoredKeys::RateInterval, ConstantData::RateInterval40);
    if (!StorePage::Open()) OnReturnFromStore();  // nothing left the app: it is back at once
}

void UIADViewWnd::OnApplicationPause(bool paused) {
    if (!paused && m_RatingApp) OnReturnFromStore();
}

void UIADViewWnd::OnReturnFromStore() {
    if (!m_RatingApp) return;
    // Cleared at once, so a later resume that has nothing to do with the store does not start the
    // reward again.
    m_RatingApp = false;
    Close(rateWnd.Get());
    struct Later {
        static engine::Routine Run(engine::Handle<UIADViewWnd> h) {
            co_await engine::WaitReal(0.5f);
            // The view may be destroyed during the wait. Without this test Show would build a new
            // one just for the reward.
            if (!h) co_return;
            Show(ADViewType::GetRateRewards);
            // The same number is raised as the reward and then stored under UseCue.
            AdCallback::rewards().RateRewardCue.Invoke(kRateRewardCue);
            StoredSettings::Set(StoredKeys::UseCue, kRateRewardCue);
        }
    };
    // On the bridge: closing the last window deactivates this object, which would stop it.
    AndroidTool::single()->StartRoutine(Later::Run(engine::Handle<UIADViewWnd>(this)));
}

void UIADViewWnd::ClickCloseRate() {
    Close(rateWnd.Get());
    // Runs here for a player who closes without rating; after a rating it waits until the reward
    // is collected.
    if (OnRateThisAppDestroy) OnRateThisAppDestroy();
}

void UIADViewWnd::ClickGetRateRewards() {
    Close(getRateRewardWnd.Get());
    if (OnRateThisAppDestroy) {
        // Stored before the callback, so code run from there already finds it set; without a
        // callback nothing is stored.
        StoredSettings::Set(StoredKeys::StarRateKey, 1);
        OnRateThisAppDestroy();
    }
}

void UIADViewWnd::ClickGetItem() {
    auto fn = onClickGetItem;
    // Cleared because Show can open the same window without setting a callback, and its click must
    // not repeat one that has already run.
    onClickGetItem = nullptr;
    Close(getPowerWnd.Get());
    if (fn) fn();
}

// Does not run onCloseGiftWnd, which is left to the ways of closing the gift unopened.
void UIADViewWnd::OpenGift() {
    AdManagerOld::instance().curAd()->ShowGift("page_gift", "1");
    AdCallback::rewards().VedioPlayedCallback_Gift.Invoke();
    Close(giftWnd.Get());
}

void UIADViewWnd::CloseGift() {
    auto fn = onCloseGiftWnd;
    Close(giftWnd.Get());
    if (fn) fn();
}

}  // namespace game
