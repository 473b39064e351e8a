/*
 * Connects the battle's debug drawing to the overlay through the static onShown callback, which
 * outlives a scene. BuildDebugAids installs AttachToCueBall there and BuildDebugOverlay clears it,
 * so the last builder to run decides what the callback does.
 */
#include "game/scenes/DebugAids.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/diag/DBERP.h"
#include "game/diag/DebugOverlay.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

namespace {
void AttachToCueBall() {
    Pools* pools = Pools::Instance();
    WhiteBall* ball = pools ? pools->CueBall() : nullptr;
    if (!ball) return;
    ball->m_UseTracker = true;
    if (auto* tracker = static_cast<Tracker*>(DBERP::GetComponentWithType(DebuggerType::Tracker, ball->gameObject()))) {
        tracker->SetTransform(ball->transform());
        tracker->SetTrackFrameCount(2);
        tracker->SetColor(engine::Color{1.0f, 0.85f, 0.2f, 1});
    }
    if (auto* drawer = static_cast<Drawer*>(DBERP::GetComponentWithType(DebuggerType::Drawer, ball->gameObject()))) {
        drawer->SetTransform(ball->transform());
        drawer->SetRays({{1, 0, 0}, {0, 0, 1}});
        drawer->SetLineColors({engine::Color{1, 0.3f, 0.3f, 1}, engine::Color{0.3f, 0.6f, 1, 1}});
    }
}
}  // namespace

void BuildDebugOverlay() {
    DebugOverlay::Ensure();
    // Kept across scenes: the battle's drawers have nothing to attach to here.
    DebugOverlay::onShown = nullptr;
}

void BuildDebugAids() {
    DebugOverlay::Ensure();
    DebugOverlay::onShown = AttachToCueBall;
    // An overlay that is already enabled gets its drawers here, without waiting for the callback.
    // The cue ball must exist by now, or AttachToCueBall returns without doing anything.
    if (DebugOverlay::Enabled()) AttachToCueBall();
}

}  // namespace game
