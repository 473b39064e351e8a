/*
 * Creates the single ad manager on first use, and records the time just before Init starts its
 * adapter.
 */
#include "game/ads/AdManagerOld.h"

#include "engine/core/Time.h"
#include "game/ads/AdBase.h"

namespace game {

AdManagerOld::AdManagerOld() : m_curAd(std::make_unique<LumoAd>()) {}

AdManagerOld& AdManagerOld::instance() {
    static AdManagerOld m;
    return m;
}

void AdManagerOld::Init() {
    m_startTime = engine::Time::realtimeSinceStartup();
    m_curAd->Init();
}

}  // namespace game
