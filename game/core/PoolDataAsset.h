#pragma once
#include <string>

namespace game {

// Physics parameters shipped as "Environment/PoolPhysicalData.asset". Only the loader reads it;
// ball motion uses GameConfig.
struct PoolDataAsset {
    static constexpr const char* NrbfTypeName = "PoolDataAsset";

    float MaxImpulse = 60.0f;
    float BallAngularDrag = 6.0f;
    float BallDrag = 0.3f;
    float BallBounciness = 1.0f;
    float RailBounciness = 1.0f;
    float HorizontalSidingStrength = 0.5f;
    float VerticalSidingStrength = 1.0f;

    template <class V>
    void Describe(V& v) {
        v.Field("MaxImpulse", MaxImpulse);
        v.Field("BallAngularDrag", BallAngularDrag);
        v.Field("BallDrag", BallDrag);
        v.Field("BallBounciness", BallBounciness);
        v.Field("RailBounciness", RailBounciness);
        v.Field("HorizontalSidingStrength", HorizontalSidingStrength);
        v.Field("VerticalSidingStrength", VerticalSidingStrength);
    }

    // The text form written to the log.
    std::string ToString() const;

    bool operator==(const PoolDataAsset&) const = default;
};

}  // namespace game
