/*
 * Turns a press on a tool-bar button into one spent inventory unit. A press goes through OnClick,
 * which may first ask for confirmation, and ends in Use, where the stock drops, the new count is
 * shown and the button goes off. Whether the item can be used is kept in the button's interactable
 * flag, not in a field here.
 */
#include "game/meta/UIToolBarItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/EternalNode.h"
#include "game/meta/ItemMgr.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/table/GameManager.h"

namespace game {

engine::Button* UIToolBarItem::button() const {
    engine::Image* icon = imgIcon.Get();
    return icon ? icon->gameObject()->GetComponent<engine::Button>() : nullptr;
}

bool UIToolBarItem::enableBtn() const {
    engine::Button* b = button();
    return b && b->interactable();
}

void UIToolBarItem::SetEnableBtn(bool on) {
    if (engine::Button* b = button()) b->SetInteractable(on);
}

void UIToolBarItem::ShowCount(int count) {
    m_Shown = count;
    if (engine::Text* t = txtNumber.Get()) t->SetText(std::to_string(count));
}

namespace {
// The player's items tune the player's shots: not the computer's while it is on turn.
bool ComputerOnTurn() {
    auto* rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
    BasePlayer* current = rules ? rules->CurrentPlayer() : nullptr;
    return current && current->IsComputer();
}
}  // namespace

void UIToolBarItem::OnClick() {
    if (!enableBtn() || ComputerOnTurn()) return;
    if (EternalNode::bShowPropTip) {
        // Cleared before the window opens and shared by all items, so cancelling still uses up the
        // explanation: the next press goes straight to Use.
        EternalNode::bShowPropTip = false;
        if (showInterstitial) showInterstitial();
        auto& confirm = openUseItemConfirm ? openUseItemConfirm : ownConfirm;
        if (confirm) {
            engine::Handle<UIToolBarItem> self(this);
            confirm(itemId, [self] {
                if (UIToolBarItem* item = self.Get()) item->Use();
            });
            return;
        }
    }
    Use();
}

void UIToolBarItem::Use() {
    // Checked again because the confirmation can arrive later, when the button is off or the
    // computer is on turn.
    if (!enableBtn() || ComputerOnTurn()) return;
    ShowCount(ItemMgr::instance().UseItem(itemId));
    SetEnableBtn(false);
}

}  // namespace game
