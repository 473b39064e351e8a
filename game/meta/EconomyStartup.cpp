/*
 * Loads the economy's tables and stored state in a fixed order, then creates the persistent node,
 * whose video rewards read the tuning row.
 */
#include "game/meta/EconomyStartup.h"

#include "game/meta/BattleInfoMgr.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/DayRecord.h"
#include "game/meta/EternalNode.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ShopInfoMgr.h"

namespace game {

void EconomyStartup::LoadManagers() {
    ItemInfoMgr::Load();
    BattleInfoMgr::Load();
    ShopInfoMgr::Load();
    CommonConfig::Load();
    DayRecord::instance().Load();
}

void EconomyStartup::Run() {
    LoadManagers();
    EternalNode::Create();
}

}  // namespace game
