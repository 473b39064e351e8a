/*
 * Holds the one guide object, which reads its on or off state from the store when it is made and
 * is switched off by Finish.
 */
#include "game/ui/NewBie.h"

#include <memory>

#include "engine/core/LoggerHelper.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"

namespace game {

namespace {
std::unique_ptr<NewBie>& Slot() {
    static std::unique_ptr<NewBie> s;
    return s;
}
}  // namespace

NewBie::NewBie() : m_enable(!StoredSettings::Has(StoredKeys::BieKey)) {}

NewBie& NewBie::instance() {
    std::unique_ptr<NewBie>& s = Slot();
    if (!s) s.reset(new NewBie());
    return *s;
}

void NewBie::ResetForTests() { Slot().reset(); }

void NewBie::Finish() {
    if (!m_enable) return;
    // Cleared before the callback runs, so a nested call to Finish returns at once.
    m_enable = false;
    StoredSettings::Set(StoredKeys::BieKey, 1);
    engine::LoggerHelper::Info("newbie guide finished", false);
    if (onFinished) onFinished();
}

}  // namespace game
