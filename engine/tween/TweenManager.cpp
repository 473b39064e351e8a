/*
 * Keeps the list of registered tweens and advances them once per frame from EndFrame, each with
 * scaled or unscaled time as it asks. Killing only marks a tween; the entry leaves the list at the
 * end of the next Update. Tweens taken over by a sequence are skipped and dropped here, since the
 * sequence drives them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

TweenManager* TweenManager::Get() {
    World* w = World::Current();
    return w ? w->GetOrAddSubsystem<TweenManager>() : nullptr;
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) m_tweens.push_back(std::move(tween));
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Kill callbacks may add or kill tweens: walk a copy.
    std::vector<TweenPtr> snapshot = m_tweens;
    for (auto& t : snapshot) {
        // Tested at each step because an earlier callback may have killed a later tween in the
        // copy; such a tween is not counted.
        if (t->IsActive() && !t->m_nested && t->MatchesTarget(target)) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    std::vector<TweenPtr> snapshot = m_tweens;
    for (auto& t : snapshot) t->Kill(false);
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                             [](const TweenPtr& t) { return t->IsActive() && !t->m_nested; }));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Tweens created by callbacks during this pass start moving next frame.
    const size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = m_tweens[i];  // a callback may grow the vector
        if (!t->IsActive() || t->m_nested) continue;
        t->Advance(t->unscaled() ? unscaledDt : scaledDt);
    }
    // Removal waits until the loop is over, so indices stay valid while callbacks run. A nested
    // tween lives on through its sequence's own pointer.
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const TweenPtr& t) { return !t->IsActive() || t->m_nested; }),
                   m_tweens.end());
}

void TweenManager::EndFrame() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace engine
