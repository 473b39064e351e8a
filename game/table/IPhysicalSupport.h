#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

enum class PhysicalSupportType { MaxSpeedLimit = 0, PhysicalDrag = 1, AngularVelocityCorrection = 2, None = 3 };

// Named values handed to a correction's Init. The rigid body travels under the key "Rigidbody".
using SupportTable = std::map<std::string, std::any>;
inline constexpr const char* kBodyEntry = "Rigidbody";

// A correction applied to one ball on every physics step.
class IPhysicalSupport {
public:
    virtual ~IPhysicalSupport() = default;
    virtual void Init(const SupportTable& table) = 0;
    virtual void FixedCall() = 0;
};

// Reads a float entry that may have been given as float, double or int.
std::optional<float> TableFloat(const SupportTable& t, const std::string& key);
engine::Rigidbody* TableBody(const SupportTable& t);

}  // namespace game
