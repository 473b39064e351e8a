/*
 * Fills one opponent row from a BattleInfo and turns a click into either a "locked" tip or the
 * owner's onClick callback, depending on the lock flag.
 */
#include "game/ui/UIAIPlayerItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/ui/TextDialog.h"

namespace game {

void UIAIPlayerItem::SetBattleInfo(const BattleInfo& info) {
    m_Info = info;
    if (engine::Text* t = nameText.Get()) t->SetText(info.name);
    if (engine::Text* t = feeText.Get()) t->SetText(std::to_string(info.fee));
    if (engine::Text* t = prizeText.Get()) t->SetText(std::to_string(info.chips));
}

void UIAIPlayerItem::SetLock(bool locked) {
    m_Locked = locked;
    // The flag is kept apart from the mask, so OnClick still refuses when no mask is set.
    if (engine::GameObject* m = lockMask.Get()) m->SetActive(locked);
}

void UIAIPlayerItem::OnClick() {
    if (m_Locked) {
        TopBarTip::Show(TextId::OpponentLocked);
        return;
    }
    if (onClick) onClick(this);
}

}  // namespace game
