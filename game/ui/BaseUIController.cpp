/*
 * Keeps the battle screen's parts reachable through static accessors and runs what lies over the
 * table: the pause menu, the mask, floating tips and the two scene changes. Awake registers the
 * instance and subscribes to events, Init wires the parts into the cue and the current
 * ShotControls, and OnDestroy undoes both. Pausing works through the global time scale, with
 * m_MenuHide recording which way the next menu press goes. Once m_SceneChanging is set, the back
 * key, the return and the restart are ignored. Tips are pooled: taken or instantiated, placed,
 * pushed clear of the others, then played.
 */
#include "game/ui/BaseUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/tween/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/control/BallInHand.h"
#include "game/core/CameraRoles.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotControls.h"
#include "game/control/Siding.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/ui/SettlementUIManager.h"
#include "game/storage/GameStatistics.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/TextIds.h"
#include "game/core/SceneIndex.h"
#include "game/ui/RiseMask.h"
#include "game/ui/TextArea.h"
#include "game/ui/TextDialog.h"
#include "game/ui/TextTips.h"

namespace game {

using engine::Vector3;

namespace {
// Null while no controller is registered, so the accessors built on it test it first and answer
// null themselves.
BaseUIController* I() { return BaseUIController::Instance(); }
}  // namespace

// Looked up by role, so it works without a registered controller.
engine::Camera* BaseUIController::GetUICamera() { return engine::Camera::FindByRole(CameraRoles::UI); }
TextArea* BaseUIController::text() { return I() ? I()->m_Text.Get() : nullptr; }
OperateArea* BaseUIController::cueOperateArea() { return I() ? I()->m_CueOperateArea.Get() : nullptr; }
FireSlider* BaseUIController::fireSlider() { return I() ? I()->m_FireSlider.Get() : nullptr; }
CueAndGuidelines* BaseUIController::cueAndLines() { return I() ? I()->m_CueAndLines.Get() : nullptr; }
Siding* BaseUIController::siding() { return I() ? I()->m_Siding.Get() : nullptr; }
engine::Transform* BaseUIController::TopMenuRoot() { return I() ? I()->m_TopMenuRoot.Get() : nullptr; }
engine::GameObject* BaseUIController::topMenu() { return I() ? I()->m_TopMenu.Get() : nullptr; }
void BaseUIController::SetTopMenu(engine::GameObject* menu) {
    if (I()) I()->m_TopMenu = menu;
}
BallInHand* BaseUIController::hand() { return I() ? I()->m_Hand.Get() : nullptr; }
engine::Transform* BaseUIController::RootTransform() { return I() ? I()->transform() : nullptr; }

// Reads the mask object's own active flag; with no controller or no mask the answer is false.
bool BaseUIController::GlobalMask() {
    BaseUIController* ui = I();
    return ui && ui->m_GlobalMask && ui->m_GlobalMask->activeSelf();
}

void BaseUIController::SetGlobalMask(bool on) {
    if (BaseUIController* ui = I()) ui->SetMaskNow(on);
}

// Fades the guidelines together with the mask. Either part may be missing, and the other is still
// switched.
void BaseUIController::SetMaskNow(bool on) {
    if (CueAndGuidelines* lines = m_CueAndLines.Get()) lines->SetFade(on);
    if (engine::GameObject* mask = m_GlobalMask.Get()) mask->SetActive(on);
}

void BaseUIController::Awake() {
    // A second controller is only logged and then takes over the registration. The instance check
    // in OnDestroy keeps the older one from clearing what the newer one set.
    if (m_Instance && m_Instance.Get() != this)
        engine::LoggerHelper::Error("two " + gameObject()->name() + " in the scene. check the code");
    m_Instance = this;
    // A video watched in an earlier battle earns nothing in this one.
    ConstantData::watchedAdAtThisBattle = false;
    PoolRulesBase::onFireBall.Add(this, &BaseUIController::OnFireBall);
    PoolRulesBase::onNewTurn.Add(this, &BaseUIController::OnStartRound);
    m_MenuHide = true;
    // The handlers capture nothing and find their target through the static accessors at call
    // time, so a missing part just drops the event.
    BattleHooks::changeOperationType->Add(this, 0, [](GlobalState s) {
        if (OperateArea* area = cueOperateArea()) area->ChangeOperationType(s);
    });
    BattleHooks::showMessage->Add(this, 0, [](const std::string& message) {
        if (TextArea* area = text()) area->Show(message);
    });
}

void BaseUIController::Init() {
    // The builder and Start both call this, and only the first call counts, so the fields must be
    // filled before it.
    if (m_Inited) return;
    m_Inited = true;
    GameManager::SetCurrentUIRoot(gameObject());
    if (TextArea* area = m_Text.Get()) area->Hide();
    if (engine::GameObject* fade = m_FadeMask.Get()) fade->SetActive(true);
    Pools* pools = Pools::Instance();
    // With no table or cue at this moment no link is made, and Init does not try again.
    if (PoolCue* cue = pools ? pools->Cue() : nullptr) cue->m_Guidelines = m_CueAndLines.Get();
    ShotControls& controls = ShotControls::Current();
    controls.fireSlider = m_FireSlider;
    controls.cueAndLines = m_CueAndLines;
    controls.hand = m_Hand;
    // Goes through the static function instead of capturing this, so a call without a registered
    // controller does nothing.
    controls.setGlobalMask = [](bool on) { SetGlobalMask(on); };
}

void BaseUIController::Start() {
    Init();
    // Matches the hidden state that Awake recorded in m_MenuHide.
    if (engine::GameObject* menu = pauseMenu.Get()) menu->SetActive(false);
}

void BaseUIController::Update() {
    if (engine::Input::backKeyDown()) HandleBackKey();
}

void BaseUIController::HandleBackKey() {
    // The curtain is already on its way, so no menu or dialog may react any more.
    if (m_SceneChanging) return;
    if (TextDialog::CancelLast(transform())) return;
    // Calling an empty std::function throws, so each taker is tested before use. A false return
    // passes the key on to the next in line.
    if (backKeyTakers.rateApp && backKeyTakers.rateApp()) return;
    if (backKeyTakers.gameOver && backKeyTakers.gameOver()) return;
    // A tutorial takes the back key for itself.
    if (transform()->Find(ConstantData::TutorialObjectName)) return;
    OnMenuButtonClick();
}

void BaseUIController::OnDestroy() {
    PoolRulesBase::onFireBall.Remove(this, &BaseUIController::OnFireBall);
    PoolRulesBase::onNewTurn.Remove(this, &BaseUIController::OnStartRound);
    BattleHooks::changeOperationType->Remove(this);
    BattleHooks::showMessage->Remove(this);
    // The play counters live in memory during a battle; leaving it (scene change or quit) keeps them.
    GameStatistics::Serialize();
    // Everything above belongs to this object; everything below is shared and may already belong
    // to a newer controller.
    if (m_Instance.Get() != this) return;
    // Drops the handles and the mask callback that Init put there.
    ShotControls::Current() = ShotControls{};
    Pools* pools = Pools::Instance();
    // The cue is unlinked only if it still points at this screen's guidelines; a link made by
    // another owner stays.
    if (PoolCue* cue = pools ? pools->Cue() : nullptr)
        if (cue->m_Guidelines == static_cast<ICueGuidelines*>(m_CueAndLines.Get())) cue->m_Guidelines = nullptr;
    // Leave the game running if the HUD goes while paused.
    if (!m_MenuHide) engine::Time::SetTimeScale(1.0f);
    m_Instance.Reset();
}

// The mask goes up with the shot, and OnStartRound takes it down again whatever the turn argument
// is.
void BaseUIController::OnFireBall() { SetMaskNow(true); }

void BaseUIController::OnStartRound(int) { SetMaskNow(false); }

void BaseUIController::OnMenuButtonClick() {
    // On a result (which covers the menu button) the back key is that window's back.
    if (SettlementUIManager* s = SettlementUIManager::Instance(); s && s->WindowOpen()) {
        s->Back();
        return;
    }
    engine::LoggerHelper::Info("OnMenuButtonClick", false);
    // True means the menu is hidden, so this press pauses: time scale 0, menu shown, flag false.
    // The next press finds false and reverses all three.
    if (m_MenuHide) {
        engine::LoggerHelper::Info("Pause game", false);
        pauseGame();
        SetADBar(true);
        m_MenuHide = false;
        if (engine::Animator* a = m_GlobalBlackMask.Get()) a->SetTrigger("Show");
    } else {
        engine::LoggerHelper::Info("Resume game", false);
        resumeGame();
        SetADBar(false);
        m_MenuHide = true;
        if (engine::Animator* a = m_GlobalBlackMask.Get()) a->SetTrigger("Hide");
    }
}

// Like resumeGame, this leaves m_MenuHide alone. Callers must set the flag to match, because the
// next menu press and the time scale reset in OnDestroy both depend on it.
void BaseUIController::pauseGame() {
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* menu = pauseMenu.Get()) menu->SetActive(true);
}

void BaseUIController::resumeGame() {
    engine::Time::SetTimeScale(1.0f);
    if (engine::GameObject* menu = pauseMenu.Get()) menu->SetActive(false);
}

// No advertising bridge in this build: the ad bar has nothing to show.
void BaseUIController::SetADBar(bool) {}

void BaseUIController::Back2MainScene() {
    if (m_SceneChanging) return;
    // Time must run again here: with m_MenuHide set to true, OnDestroy no longer restores the
    // scale, and it would stay at 0 after a paused exit.
    resumeGame();
    m_MenuHide = true;
    // Quick fire sends the player back to the main page; every other mode to its own page.
    if (GameManager::BattleType() == GameType::QuickFire) ConstantData::BattleSceneType.clear();
    // Set before the curtain rises, so a second press cannot raise another one.
    m_SceneChanging = true;
    RiseMask::Raise(m_RiseMask.Get(), engine::SceneManager::HasScene(kLaunchScene) ? kLaunchScene : kBattleScene);
}

bool BaseUIController::RestartScene() {
    if (m_SceneChanging) return false;
    // This comes before the stamina check, so a refused retry still closes the pause menu and lets
    // the current game run on.
    resumeGame();
    m_MenuHide = true;
    if (GameManager::BattleType() == GameType::Mission && LevelDataIndex::CurrentLevel) {
        // The price comes from the layout row named by the level's file. A missing configuration
        // or row makes the retry free.
        const LayoutInfo* row = LayoutConfiguration::instance() ? LayoutConfiguration::instance()->Item(LevelDataIndex::CurrentLevel->FileName)
                                                                : nullptr;
        const int cost = row ? row->PhysicalStrengh : 0;
        if (cost > 0) {
            // No rewarded video is ever ready in this build, so the short case is the plain dialog.
            if (ConstantData::physical() < cost) {
                TextDialog::Show(TextId::NotEnoughStamina, nullptr);
                return false;
            }
            // With a cost of 5, a player holding 4 gets the dialog and pays nothing, while one
            // holding 5 is set to 0 and restarts.
            ConstantData::SetPhysical(ConstantData::physical() - cost);
        }
    }
    // Set only after the charge has gone through, so a refused retry can be tried again.
    m_SceneChanging = true;
    RiseMask::Raise(m_RiseMask.Get(), kBattleScene);
    return true;
}

// An inactive cached tip counts as free. It is activated before it is returned, so a second
// request cannot receive the same one.
TextTips* BaseUIController::GetTextTip() {
    // A handle whose tip is gone yields null and is passed over.
    for (auto& h : m_TipsCache) {
        TextTips* tip = h.Get();
        if (tip && !tip->gameObject()->activeSelf()) {
            tip->gameObject()->SetActive(true);
            return tip;
        }
    }
    engine::GameObject* go = engine::Resources::Instantiate(m_Tips, transform());
    TextTips* tip = go ? go->GetComponent<TextTips>() : nullptr;
    if (!tip) {
        engine::LoggerHelper::Warning("no tip template at " + m_Tips, false);
        return nullptr;
    }
    // The new tip joins the cache at once, which is why DeployingTips has to skip the tip it is
    // placing.
    m_TipsCache.emplace_back(tip);
    return tip;
}

namespace {
// The tip's rectangle in the canvas's own units.
engine::Rect CanvasRect(engine::RectTransform* rt, engine::Transform* canvas) {
    const auto corners = rt->GetWorldCorners();
    const Vector3 a = canvas->InverseTransformPoint(corners[0]), b = canvas->InverseTransformPoint(corners[2]);
    // Min and abs give a proper rectangle whichever way the corners lie: (10, 40) and (110, 10)
    // become x 10, y 10, width 100, height 30.
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

// Steps the tip down by its own height plus 1 until it meets no other active tip. With equal tips
// 30 high at 0 and -31, a new one at 0 moves to -31 and then to -62.
void BaseUIController::DeployingTips(TextTips* tip) {
    engine::RectTransform* rt = tip ? tip->rect() : nullptr;
    if (!rt) return;
    // Each move restarts the scan, since the new spot may hit a tip that was already checked. The
    // cap of 64 passes ends the search even if the tip still overlaps.
    for (size_t guard = 0; guard < 64; ++guard) {
        const engine::Rect mine = CanvasRect(rt, transform());
        bool moved = false;
        for (auto& h : m_TipsCache) {
            TextTips* other = h.Get();
            if (!other || other == tip || !other->gameObject()->activeSelf() || !other->rect()) continue;
            if (!Overlaps(mine, CanvasRect(other->rect(), transform()))) continue;
            Vector3 p = rt->transform()->localPosition();
            p.y -= mine.height + 1.0f;
            rt->transform()->SetLocalPosition(p);
            moved = true;
            break;
        }
        if (!moved) return;
    }
}

TextTips* BaseUIController::GenerateTips(const std::string& message, const engine::Color& color, const Vector3& position,
                                         bool stationary) {
    TextTips* tip = GetTextTip();
    if (!tip) return nullptr;
    engine::Transform* t = tip->transform();
    t->SetPosition(position);
    Vector3 lp = t->localPosition();
    // A world position can carry depth; zeroing the local z puts the tip back in its parent's
    // plane.
    lp.z = 0.0f;
    t->SetLocalPosition(lp);
    tip->SetText(message);
    tip->SetColor(color);
    tip->SetStationary(stationary);
    // Placement follows the text, so the overlap test sees the tip with its final content, and
    // Play starts from the settled position.
    DeployingTips(tip);
    tip->Play();
    return tip;
}

TextTips* BaseUIController::GenerateTipsAt(const std::string& message, const engine::Color& color, bool stationary) {
    BaseUIController* ui = I();
    if (!ui) return nullptr;
    // The tip starts at this object's own position; DeployingTips then moves it down if that spot
    // is taken.
    return ui->GenerateTips(message, color, ui->transform()->position(), stationary);
}

TextTips* BaseUIController::GenerateTipsAt(const std::string& message) {
    return GenerateTipsAt(message, engine::Colors::white, false);
}

}  // namespace game
