/*
 * Attaches one physics correction to a game object and runs it on each physics step. The overloads
 * that take plain numbers pack them with a body into a string-keyed table and pass it to the
 * overload that takes a table. That one builds the correction, lets it read the table, and hands
 * it to AddSupportTools, which stores it in a component on the object. From then on FixedUpdate
 * forwards to the stored correction until Remove destroys the component.
 */
#include "game/table/PhysicalSupportTools.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/table/PhysicalCorrections.h"

namespace game {

using engine::GameObject;
using engine::LoggerHelper;

std::optional<float> TableFloat(const SupportTable& t, const std::string& key) {
    auto it = t.find(key);
    if (it == t.end()) return std::nullopt;
    // std::any_cast matches the exact stored type and converts nothing, so each numeric type is
    // tried in turn: an int 3 comes back as 3.0f, while a long or a string counts as missing.
    if (auto* f = std::any_cast<float>(&it->second)) return *f;
    if (auto* d = std::any_cast<double>(&it->second)) return static_cast<float>(*d);
    if (auto* i = std::any_cast<int>(&it->second)) return static_cast<float>(*i);
    return std::nullopt;
}

engine::Rigidbody* TableBody(const SupportTable& t) {
    auto it = t.find(kBodyEntry);
    if (it == t.end()) return nullptr;
    // The entry must hold exactly an engine::Rigidbody*; a const pointer or a handle under the
    // same key gives null.
    if (auto* b = std::any_cast<engine::Rigidbody*>(&it->second)) return *b;
    return nullptr;
}

void PhysicalSupportTools::FixedUpdate() {
    if (m_Support) m_Support->FixedCall();
}

std::optional<SupportTable> PhysicalSupportTools::Table(std::initializer_list<std::any> items) {
    if (items.size() % 2 != 0) {
        LoggerHelper::Error("create hash table error. the number of params must be even number!", false);
        return std::nullopt;
    }
    SupportTable table;
    // Items are taken in pairs, so the even count checked above keeps it + 1 inside the list. A
    // repeated key keeps its last value.
    for (auto it = items.begin(); it != items.end(); it += 2) {
        std::string key;
        // A string literal put into std::any is stored as const char*, so both forms have to be
        // accepted.
        if (auto* s = std::any_cast<std::string>(&*it)) key = *s;
        else if (auto* c = std::any_cast<const char*>(&*it)) key = *c;
        else {
            LoggerHelper::Error("the key of the hashtable must be string", false);
            return std::nullopt;
        }
        table[key] = *(it + 1);
    }
    return table;
}

namespace {
engine::Rigidbody* BodyOrLog(GameObject* go) {
    engine::Rigidbody* body = go ? go->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body)
        LoggerHelper::Error("the object " + (go ? go->name() : std::string("(none)")) + " has no rigid body", false);
    return body;
}

template <class T>
PhysicalSupportTools* Attach(GameObject* go, PhysicalSupportType type, const SupportTable& table) {
    auto support = std::make_unique<T>();
    // Init comes before the hand-over, so no physics step can drive a correction that has not read
    // its table.
    support->Init(table);
    return PhysicalSupportTools::AddSupportTools(go, type, std::move(support));
}
}  // namespace

PhysicalSupportTools* PhysicalSupportTools::PhysicalDragTo(GameObject* go, float velocityDrag, float angularDrag) {
    engine::Rigidbody* body = BodyOrLog(go);
    // An object without a body gets a log line and no component.
    if (!body) return nullptr;
    SupportTable t{{kBodyEntry, body}, {"VelocityDrag", velocityDrag}, {"AngularVelocityDrag", angularDrag}};
    return PhysicalDragTo(go, t);
}

PhysicalSupportTools* PhysicalSupportTools::PhysicalDragTo(GameObject* go, const SupportTable& table) {
    return Attach<PhysicalDrag>(go, PhysicalSupportType::PhysicalDrag, table);
}

PhysicalSupportTools* PhysicalSupportTools::MaxSpeedLimitTo(GameObject* go, float maxSpeed) {
    engine::Rigidbody* body = BodyOrLog(go);
    if (!body) return nullptr;
    SupportTable t{{kBodyEntry, body}, {"MaxSpeed", maxSpeed}};
    return MaxSpeedLimitTo(go, t);
}

PhysicalSupportTools* PhysicalSupportTools::MaxSpeedLimitTo(GameObject* go, const SupportTable& table) {
    return Attach<MaxSpeedLimit>(go, PhysicalSupportType::MaxSpeedLimit, table);
}

PhysicalSupportTools* PhysicalSupportTools::AngularVelocityCorrectionTo(GameObject* go, engine::Rigidbody* body,
                                                                        float radius) {
    SupportTable t{{kBodyEntry, body}, {"Radius", radius}};
    return AngularVelocityCorrectionTo(go, t);
}

PhysicalSupportTools* PhysicalSupportTools::AngularVelocityCorrectionTo(GameObject* go, const SupportTable& table) {
    return Attach<AngularVelocityCorrection>(go, PhysicalSupportType::AngularVelocityCorrection, table);
}

PhysicalSupportTools* PhysicalSupportTools::AddSupportTools(GameObject* go, PhysicalSupportType type,
                                                            std::unique_ptr<IPhysicalSupport> support) {
    if (!go) return nullptr;
    PhysicalSupportTools* tools = go->GetComponent<PhysicalSupportTools>();
    if (!tools || tools->m_SupportType != type) {
        tools = go->AddComponent<PhysicalSupportTools>();
        tools->m_SupportType = type;
    }
    // The component owns its correction; this assignment destroys the one it held before.
    tools->m_Support = std::move(support);
    return tools;
}

void PhysicalSupportTools::Remove(GameObject* go, PhysicalSupportType type) {
    if (!go) return;
    // Components hosting other types stay, so taking off a speed limit leaves the drag running.
    for (PhysicalSupportTools* t : go->GetComponents<PhysicalSupportTools>())
        if (t->m_SupportType == type) engine::Destroy(t);
}

}  // namespace game
