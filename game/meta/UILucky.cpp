/*
 * Runs the lucky wheel: its panel, its spins, its cool-down clock and the offer of a video for one
 * more spin. StartTurn asks LuckyConfig what a tap leads to, and for a real spin draws the prize
 * first and then turns the disc to it. EndTurn hands the prize over, and OnClickGetItemOK lets
 * LuckyConfig decide on the cool-down and the next hint. RefreshText sets the button and texts
 * from the spins left, the cool-down and m_spinning, so it is called after one of these changes.
 * Spin counts and times live in LuckyConfig and outlast the panel.
 */
#include "game/meta/UILucky.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/config/Utils.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/MetaPanelParts.h"
#include "game/meta/UIGetItemWnd.h"
#include "game/meta/UILuckyItem.h"

namespace game {

namespace {

constexpr float kWheelSize = 520;
// The disc has a radius of 260. Pictures 64 high at 200 reach from 168 to 232, and labels 64 high
// at 128 reach from 96 to 160, so they clear each other, the rim and the hub of radius 48.
constexpr float kIconRadius = 200;
constexpr float kLabelRadius = 128;
// Kept as a constant because the cool-down writes its clock over the button's caption, which has
// to be put back afterwards.
constexpr const char* kSpinText = "旋转";

// Two digits of minutes and seconds of a span ("07:05").
std::string MinutesSeconds(double seconds) {
    // Drops the fraction and lifts negative spans to 0, so 425.9 becomes 425 and prints as 07:05.
    const int s = std::max(0, static_cast<int>(seconds));
    char buf[16];
    // There is no field for hours; 3725 seconds print as 62:05.
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

// An item without info counts as not being chips.
bool IsChips(int itemId) {
    auto info = ItemInfoMgr::GetInfo(itemId);
    return info && static_cast<ItemType>(info->type) == ItemType::Chips;
}

}  // namespace

// Loads the settings before building, since the free-spin line and Setup read them.
UILucky* OpenLuckyPanel(engine::Transform* parent) {
    LuckyConfig::Load();
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    UILucky* self = nullptr;
    MetaWindow w = BuildMetaWindow(parent, "UILucky", {980, 640}, MetaText(TextId::LuckyButtonCaption, "幸运转盘"), [] {});
    self = w.root->gameObject()->AddComponent<UILucky>();
    self->root = w.root;
    if (auto* close = w.window->Find("BackButton"))
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
            // The close button was built with an empty action, because the component it has to
            // call is created from the finished window.
            b->onClick.Clear();
            b->onClick.Add(self, [self] { self->ClickBack(); });
        }

    // The wheel: a gold rim, the turning disc of ten segments, the hub, the pointer at the top.
    engine::Transform* wheel = BuildRect(w.window, "Wheel", RectDef::Centered({-210, -24}, {kWheelSize + 36, kWheelSize + 36}))->transform();
    BuildImage(wheel, ImageDef::Ellipse("Rim", RectDef::Fill(), p.gold));
    BuildImage(wheel, ImageDef::Ellipse("RimInner", RectDef::Fill(9), p.well));
    self->turnPanel = BuildRect(wheel, "TurnPanel", RectDef::Centered({0, 0}, {kWheelSize, kWheelSize}))->transform();
    // Ten segments are an even number, so the two shades also alternate where the last one meets
    // the first.
    const engine::Color shades[2] = {p.button, engine::Color(0.20f, 0.33f, 0.60f, 1)};
    for (int i = 0; i < 10; ++i) {
        // Segment i spans 36 degrees clockwise from i * 36 past the top; its prize stops under the
        // pointer when the disc is turned back by that much.
        engine::Transform* seg = BuildRect(self->turnPanel, "Segment" + std::to_string(i + 1))->transform();
        // A negative angle turns clockwise, so segment 3 starts 108 degrees past the top.
        seg->SetLocalEulerAngles({0, 0, -UILucky::ANGLE_PER_BLOCK * i});
        ImageDef wedge = ImageDef::Ellipse("Wedge", RectDef::Fill(), shades[i % 2]);
        // A fill of 0.1 is a tenth of the circle, the 36 degrees of one segment.
        wedge.fill = ImageDef::Fill{engine::Image::FillMethod::Radial360, engine::Image::Origin360Top, true, 0.1f};
        BuildImage(seg, wedge);
        // A thin gold spoke on the segment's leading edge.
        BuildImage(seg, {.name = "Spoke", .rect = RectDef::At({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {3, kWheelSize * 0.5f}),
                         .color = engine::Color(1.0f, 0.8f, 0.28f, 0.7f)});
        auto* item = seg->gameObject()->AddComponent<UILuckyItem>();
        // The index is also the row of the prize table that Setup shows in this segment.
        item->index = i;
        // The prize's picture near the rim and its count or name nearer the hub, both on the
        // segment's middle line and turned with it.
        const float a = UILucky::ANGLE_PER_BLOCK_2 * static_cast<float>(M_PI) / 180.0f;
        // Places a box on the segment's middle line, 18 degrees past its edge, and tilts it by the
        // same angle so that it stands upright under the pointer. At radius 200 the centre is
        // about 62 to the right and 190 up, before the segment's own turn is added.
        auto onMiddle = [&](const std::string& name, float radius, engine::Vector2 size) {
            engine::Transform* t =
                BuildRect(seg, name, RectDef::Centered({radius * std::sin(a), radius * std::cos(a)}, size))->transform();
            t->SetLocalEulerAngles({0, 0, -UILucky::ANGLE_PER_BLOCK_2});
            return t;
        };
        engine::Transform* content = onMiddle("Content", kIconRadius, {64, 64});
        item->imgChipIcon = BuildImage(content, {.name = "Image_Chip", .rect = RectDef::Fill(),
                                                 .sprite = engine::Sprite::Find("Icons/Image_chip2")})
                                ->gameObject();
        // An empty holder: Setup shows either this one with an icon built into it or the chip
        // picture, not both.
        item->imgItemIcon = BuildRect(content, "Image_Item")->gameObject();
        engine::Transform* label = onMiddle("Label", kLabelRadius, {88, 64});
        item->txtNumber = BuildText(label, {.name = "Number", .size = theme.text.caption, .color = p.text,
                                            .style = engine::FontStyle::Bold, .wrap = true, .outlineWidth = 1.5f});
        // A long item name shrinks to fit the segment rather than losing its end.
        item->txtNumber->resizeTextForBestFit = true;
        item->txtNumber->resizeTextMinSize = theme.text.caption / 2;
        item->txtNumber->resizeTextMaxSize = theme.text.caption;
        item->txtEmptyReward = BuildText(label, {.name = "NoReward", .text = "谢谢参与", .size = theme.text.caption, .wrap = true})
                                   ->gameObject();
        self->items.push_back(item);
    }
    // The hub and the pointer hang on the wheel and not on turnPanel, so they stand still while
    // the disc turns.
    BuildImage(wheel, ImageDef::Ellipse("Hub", RectDef::Centered({0, 0}, {96, 96}), p.gold));
    BuildImage(wheel, ImageDef::Ellipse("HubInner", RectDef::Centered({0, 0}, {64, 64}), p.chrome));
    ImageDef pointer{.name = "Pointer", .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -8}, {56, 72}),
                     .sprite = engine::Sprite::Find("UI/WheelPointer"), .color = engine::Colors::white};
    // Without the picture an ellipse marks the same place.
    if (!pointer.sprite) pointer = ImageDef::Ellipse("Pointer", pointer.rect, p.warning);
    BuildImage(wheel, pointer)->preserveAspect = true;

    // The side column: cool-down title, today's spins, the spin button and its hint.
    self->txtTitle = BuildText(w.window, {.name = "TxtTitle", .rect = RectDef::Centered({260, 170}, {380, 50}),
                                          .size = theme.text.lead, .color = p.gold, .style = engine::FontStyle::Bold});
    self->txtDesc = BuildText(w.window, {.name = "TxtDesc", .rect = RectDef::Centered({260, 70}, {380, 130}),
                                         .size = theme.text.body, .wrap = true});
    self->btnSpin = BuildMetaButton(w.window, "BtnSpin", RectDef::Centered({260, -90}, {280, 96}), kSpinText, [self] { self->StartTurn(); }, true);
    // The caption is kept because the cool-down shows its clock there. It may be null, so its
    // users check it.
    self->txtSpinText = self->btnSpin->gameObject()->GetComponentInChildren<engine::Text>();
    if (self->txtSpinText) self->txtSpinText->fontSize = theme.text.title;
    self->arrow = BuildImage(w.window, {.name = "Arrow", .rect = RectDef::Centered({400, -160}, {80, 80}),
                                        .sprite = engine::Sprite::Find("UI/HandMarker"), .color = p.marker})
                      ->gameObject();
    // The hand glides 16 left and 16 up and back again without end, on real time.
    engine::Tweens::LocalMove(self->arrow->transform(), self->arrow->transform()->localPosition() + engine::Vector3(-16, 16, 0), 0.5f)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetEase(engine::Ease::InOutQuad)
        ->SetUnscaled()
        ->SetTarget(self->arrow->transform());
    BuildText(w.window, {.name = "Odds", .rect = RectDef::Centered({260, -220}, {400, 36}),
                         .text = "每天免费转" + std::to_string(LuckyConfig::dayFreeDrawCount()) + "次，奖品立即到账",
                         .size = theme.text.caption, .color = engine::Color(1, 1, 1, 0.7f)});

    // The offer window: watch a video for one more spin.
    MetaWindow offer = BuildMetaWindow(w.root, "VideoWnd", {600, 360}, MetaText(TextId::VideoOfferTitle, "免费奖励"),
                                       [self] { self->CloseVideoWnd(); });
    BuildText(offer.window, {.name = "Desc", .rect = RectDef::Centered({0, 40}, {500, 90}),
                             .text = MetaText(TextId::VideoOfferDescription, "观看一段短视频即可领取奖励") + "：再转一次",
                             .size = theme.text.lead, .wrap = true});
    BuildMetaButton(offer.window, "Watch", RectDef::Centered({0, -90}, {300, 80}), "观看视频", [self] { self->ClickWatchAD(); }, true);
    self->videoWnd = offer.root->gameObject();
    self->videoWnd->SetActive(false);

    // The event is static and outlives the panel, so OnDestroy has to remove this entry, or a
    // later video would call a destroyed wheel.
    LuckyConfig::onDrawVideoSpin.Add(self, [self] { self->StartTurn(); });
    // Runs last, as it uses the segments, the texts, the spin button and the arrow.
    self->Setup();
    return self;
}

// Fills the segments from the prize table. With eight rows, segments 0 to 7 show prizes and the
// last two the no-reward text. It is meant to run once per panel: a second call would build
// further icons into the same holders.
void UILucky::Setup() {
    const auto& rows = LuckyConfig::config().probInfos();
    for (UILuckyItem* item : items) {
        const bool has = item->index < static_cast<int>(rows.size());
        item->txtEmptyReward->SetActive(!has);
        item->imgChipIcon->SetActive(false);
        item->imgItemIcon->SetActive(false);
        item->txtNumber->gameObject()->SetActive(has);
        if (!has) continue;
        const ProbInfo& row = rows[item->index];
        auto info = ItemInfoMgr::GetInfo(row.itemId);
        const bool chips = IsChips(row.itemId);
        // Chips and power show how many are won, other items their name; an item that has no info
        // shows an empty text.
        const bool counted = chips || (info && static_cast<ItemType>(info->type) == ItemType::Power);
        // Without the chip picture a chips prize falls back to the general item icon.
        if (chips && item->imgChipIcon->GetComponent<engine::Image>()->sprite) {
            item->imgChipIcon->SetActive(true);
        } else {
            item->imgItemIcon->SetActive(true);
            BuildItemIcon(item->imgItemIcon->transform(), "Icon", RectDef::Fill(), row.itemId);
        }
        item->txtNumber->SetText(counted ? std::to_string(row.count) : (info ? info->name : std::string()));
    }
    RefreshText();
    if (LuckyConfig::lastDrawVideoTime() > 0) arrow->SetActive(false);
}

// Starts or stops the button's pulse. m_pulse doubles as the mark that it is running, so repeated
// calls with the same value change nothing and don't stack tweens.
void UILucky::SetSpinOn(bool on) {
    if (!btnSpin) return;
    if (on && !m_pulse) {
        btnSpin->transform()->SetLocalScale(engine::Vector3(1.0f));
        m_pulse = engine::Tweens::Scale(btnSpin->transform(), 1.06f, 0.6f)
                      ->SetLoops(-1, engine::LoopType::Yoyo)
                      ->SetEase(engine::Ease::InOutQuad)
                      ->SetUnscaled()
                      ->SetTarget(btnSpin->transform());
    } else if (!on && m_pulse) {
        m_pulse->Kill();
        m_pulse.reset();
        // Killing the tween leaves the button at whatever size it had, up to 1.06, so the scale is
        // put back.
        btnSpin->transform()->SetLocalScale(engine::Vector3(1.0f));
    }
}

// Tells three states apart: spins left, none left with a cool-down running, and none left without
// one. In the last the button stays usable, because a tap can then lead to a video.
void UILucky::RefreshText() {
    const int total = LuckyConfig::TotalDrawCount();
    if (total > 0) {
        txtDesc->SetText(Utils::Format(MetaText(TextId::LuckyFreeSpins, "今天还可以转 {0} 次"), {std::to_string(total)}));
        txtTitle->gameObject()->SetActive(false);
        btnSpin->SetInteractable(!m_spinning);
        SetSpinOn(!m_spinning);
        return;
    }
    txtTitle->gameObject()->SetActive(true);
    txtTitle->SetText(MetaText(TextId::LuckyCooldownTitle, "下次抽奖 "));
    txtDesc->SetText(MetaText(TextId::LuckyNoSpinsLeft, "今天的抽奖次数用完了，观看视频可以再转一次。"));
    if (LuckyConfig::lastDrawVideoTime() != 0) {
        btnSpin->SetInteractable(false);
        SetSpinOn(false);
        // Sets up the clock when the cool-down is first seen; later refreshes leave the running
        // tick alone.
        if (!m_countdown) {
            m_countdown = true;
            m_tick = -1.0f;  // the first tick after 1 s
        }
        // Writes the clock at once instead of waiting for Update. If the time is already over,
        // this call ends the cool-down itself.
        CountdownTick();
    } else {
        btnSpin->SetInteractable(!m_spinning);
        txtTitle->gameObject()->SetActive(false);
        if (txtSpinText) txtSpinText->SetText(kSpinText);
        SetSpinOn(!m_spinning);
    }
}

// Real time again, so the clock moves on while the game is paused. It does nothing outside a
// cool-down.
void UILucky::Update() {
    if (!m_countdown) return;
    m_tick += engine::Time::unscaledDeltaTime();
    if (m_tick < COUNTDOWN_TICK) return;
    m_tick = 0;
    CountdownTick();
}

void UILucky::CountdownTick() {
    const double left = LuckyConfig::GetDrawDateTimeSpan();
    // Ends at one second or less, so 1.5 still shows 00:01 and 00:00 is not shown.
    if (left > 1.0) {
        const std::string mmss = MinutesSeconds(left);
        txtTitle->SetText(MetaText(TextId::LuckyCooldownTitle, "下次抽奖 ") + mmss);
        if (txtSpinText) txtSpinText->SetText(mmss);
        return;
    }
    // The cool-down is over: the wheel is ready again (the next spin offers a video).
    m_countdown = false;
    // The time is cleared before RefreshText, which would otherwise find the cool-down still set
    // and call this method again without end.
    LuckyConfig::SetLastDrawVideoTime(0);
    if (txtSpinText) txtSpinText->SetText(kSpinText);
    RefreshText();
}

// Entered from the spin button and from the event after a watched video.
void UILucky::StartTurn() {
    // Comes before TakeSpin, so a tap while the disc turns uses up no spin.
    if (m_spinning) return;
    arrow->SetActive(false);
    // For a video or an offer nothing turns yet; a watched video comes back through
    // onDrawVideoSpin and enters here again.
    switch (LuckyConfig::TakeSpin()) {
        case LuckyConfig::SpinSource::PlayVideo:
            WatchAD();
            return;
        case LuckyConfig::SpinSource::OfferVideo:
            videoWnd->SetActive(true);
            return;
        default:
            break;
    }
    const std::optional<ProbInfo> prize = LuckyConfig::RandomLuckyInfo();
    // Leaves before m_spinning is set, so the wheel does not get stuck in its turning state.
    if (!prize) {
        engine::LoggerHelper::Error("luckinfo is null!", false);
        return;
    }
    m_prize = *prize;
    const int turns = engine::Random::Range(9, 12);
    // The result is fixed before the disc moves; the tween only travels to the angle that belongs
    // to the prize.
    const float target = LuckyConfig::TargetAngle(prize->id, turns);
    // From where the disc stands within one turn, so every spin runs its full turns.
    const float from = std::fmod(m_angle, 360.0f);
    // Set before RefreshText, which reads it to lock the button and stop the pulse.
    m_spinning = true;
    RefreshText();  // the spin just taken no longer counts as left
    btnSpin->SetInteractable(false);
    SetSpinOn(false);
    // A disc resting at 3708 degrees starts from 108, which looks the same but leaves the full way
    // to the target.
    engine::Tweens::Float(from, target, LuckyConfig::SPIN_SECONDS,
                          [this](float v) {
                              m_angle = v;
                              turnPanel->SetLocalEulerAngles({0, 0, v});
                          })
        ->SetEase(engine::Ease::InOutCubic)
        ->SetUnscaled()
        ->SetTarget(this)
        ->OnComplete([h = engine::Handle<UILucky>(this), p = *prize] {
            if (UILucky* self = h.Get()) self->EndTurn(p);
        });
}

// The flag is cleared first so that RefreshText can free the button again.
void UILucky::EndTurn(const ProbInfo& prize) {
    m_spinning = false;
    UIGetItemWnd::Open(root, prize.itemId, prize.count, [h = engine::Handle<UILucky>(this)] {
        if (UILucky* self = h.Get()) self->OnClickGetItemOK();
    }, nullptr, false);
    // The item is added here and not in the OK action, so the player has it however the reward
    // window is left.
    ItemMgr::instance().AddItem(prize.itemId, prize.count);
    RefreshText();
}

// Runs when the player presses OK on the reward. The three results are checked one by one, so
// several can apply to the same prize.
void UILucky::OnClickGetItemOK() {
    const LuckyConfig::AfterPrize after = LuckyConfig::OnPrizeConfirmed();
    if (after.cooldownStarted) RefreshText();
    if (after.showArrow) ShowArrow();
    if (after.reopenOffer) videoWnd->SetActive(true);
}

// The hint to spin again stays hidden during a cool-down, when the button is locked.
void UILucky::ShowArrow() {
    if (LuckyConfig::lastDrawVideoTime() == 0) arrow->SetActive(true);
}

void UILucky::CloseVideoWnd() {
    LuckyConfig::bLastClickClose = true;
    videoWnd->SetActive(false);
}

// Puts the offer away before the video starts, so it does not wait on the panel when the player
// returns.
void UILucky::ClickWatchAD() {
    LuckyConfig::bLastClickClose = true;
    videoWnd->SetActive(false);
    WatchAD();
}

// Without a host for videos this leaves a log line and no spin follows.
void UILucky::WatchAD() {
    // The ad host plays the video; its reward (OnDrawVideoWatched) spins this wheel.
    if (LuckyConfig::playDrawVideoSlot) LuckyConfig::playDrawVideoSlot([] { LuckyConfig::OnDrawVideoWatched(); });
    else engine::LoggerHelper::Info("no draw video available", false);
}

void UILucky::ClickBack() { engine::Destroy(gameObject()); }

// Undoes the subscription made in OpenLuckyPanel, using the same owner as key.
void UILucky::OnDestroy() { LuckyConfig::onDrawVideoSpin.Remove(this); }

}  // namespace game
