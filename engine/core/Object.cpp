/*
 * Numbers each object from 1 and clears its shared life token on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_life(std::make_shared<LifeToken>()) {}

Object::~Object() { m_life->alive = false; }

}  // namespace engine
