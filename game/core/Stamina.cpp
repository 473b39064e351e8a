/*
 * Caches the stamina in one shared instance; Spend pays through Set, so a payment is saved and
 * announced like any other change.
 */
#include "game/core/Stamina.h"

#include "game/core/LaunchScreenHooks.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"

namespace game {

Stamina& Stamina::Instance() {
    static Stamina stamina;
    return stamina;
}

int Stamina::value() {
    if (m_value == -1) m_value = StoredSettings::Get(StoredKeys::LastPhysical);
    return m_value;
}

void Stamina::Set(int value) {
    m_value = value;
    StoredSettings::Set(StoredKeys::LastPhysical, value);
    LaunchScreenHooks::SetPhysical(value);
    onChange();
}

bool Stamina::Spend(int cost) {
    // Refusing a negative cost keeps Spend from adding stamina; a cost equal to the value passes
    // and leaves 0.
    if (cost < 0 || value() < cost) return false;
    Set(value() - cost);
    return true;
}

}  // namespace game
