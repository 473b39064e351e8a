#pragma once
#include <string>

#include "engine/core/Math.h"

namespace game {

// The mission balls' pooled effects (explosion, absorb flash, break flash): each pool of the
// scene's SceneInitialization is filled from an effect template, and a burst is taken from it,
// placed and played. A scene without the pool or the template shows nothing.
namespace BallEffectPool {
// Makes sure the pool `key` holds at least `count` effects built from the template at `path`.
void EnsurePool(const std::string& key, int count, const std::string& path);
// Takes an effect from the pool and plays it at `position`; false when the pool had none free.
bool Play(const std::string& key, const engine::Vector3& position);
}  // namespace BallEffectPool

}  // namespace game
