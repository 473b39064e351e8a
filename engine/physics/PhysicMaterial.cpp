/*
 * Creates surface materials and blends the two surfaces of a touching pair into one friction and
 * one bounciness. Both pair functions swap null for the shared default, let Combine pick the rule,
 * then limit the result to a usable range.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

// The single friction argument fills both the dynamic and the static value.
std::shared_ptr<PhysicMaterial> PhysicMaterial::Create(const std::string& name, float friction, float bounciness,
                                                       PhysicMaterialCombine frictionCombine,
                                                       PhysicMaterialCombine bounceCombine) {
    auto m = std::make_shared<PhysicMaterial>();
    m->name = name;
    m->dynamicFriction = friction;
    m->staticFriction = friction;
    m->bounciness = bounciness;
    m->frictionCombine = frictionCombine;
    m->bounceCombine = bounceCombine;
    return m;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial def{};
    return def;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    // Relies on the enum's numeric order: Average (0) against Multiply (2) picks Multiply, so 0.6
    // and 0.5 give 0.3.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached only by a value outside the enum.
    return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial& ma = a ? *a : Default();
    const PhysicMaterial& mb = b ? *b : Default();
    // Friction has no upper limit, but a negative product or average becomes 0.
    return std::max(0.0f, Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine));
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial& ma = a ? *a : Default();
    const PhysicMaterial& mb = b ? *b : Default();
    // A bounciness above 1 would return more speed than came in.
    return std::clamp(Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine), 0.0f, 1.0f);
}

}  // namespace engine
