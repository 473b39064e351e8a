/*
 * Keeps the chip count in memory after the first read and sends each change to the store, then to
 * listeners.
 */
#include "game/core/Wallet.h"

#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"

namespace game {

Wallet& Wallet::Instance() {
    static Wallet wallet;
    return wallet;
}

int Wallet::chips() {
    if (m_chips == -1) m_chips = StoredSettings::Get(StoredKeys::LastChip);
    return m_chips;
}

void Wallet::SetChips(int value) {
    m_chips = value;
    StoredSettings::Set(StoredKeys::LastChip, value);
    onChange();
}

bool Wallet::Spend(int cost) {
    // A negative cost would pass the affordability test and add chips, so it is refused first.
    if (cost < 0 || !CanAfford(cost)) return false;
    SetChips(chips() - cost);
    return true;
}

}  // namespace game
