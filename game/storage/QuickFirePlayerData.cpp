/*
 * Turns one quick-fire record into JSON through its Describe fields.
 */
#include "game/storage/QuickFirePlayerData.h"

#include "game/storage/JsonRecord.h"

namespace game {

std::string QuickFirePlayerData::ToJson() const { return JsonRecord::ToJson(*this); }

}  // namespace game
