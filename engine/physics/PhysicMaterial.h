#pragma once
#include <memory>
#include <string>

namespace engine {

// How the two values of a touching pair make the value the solver uses. When the two materials
// ask for different rules, the later one in this list wins (Maximum beats everything).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. Values are read at every contact, so editing a shared material takes
// effect on the next step. A collider without a material uses Default().
// Bullet has one friction coefficient: dynamicFriction is the one used; staticFriction is kept.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static std::shared_ptr<PhysicMaterial> Create(const std::string& name, float friction, float bounciness,
                                                  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average,
                                                  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average);
    static const PhysicMaterial& Default();

    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
    // Pair values; a null material stands for Default().
    static float CombinedFriction(const PhysicMaterial* a, const PhysicMaterial* b);
    static float CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b);
};

}  // namespace engine
