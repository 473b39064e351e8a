#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; flips once the object is gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene: an id, a name and a life token for weak handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return m_instanceId; }
    const std::string& name() const { return m_name; }
    virtual void SetName(const std::string& name) { m_name = name; }

    // True from the moment Destroy was asked for until the object is freed.
    bool IsDestroyPending() const { return m_destroyPending; }
    const std::shared_ptr<LifeToken>& Life() const { return m_life; }

protected:
    std::string m_name;
    bool m_destroyPending = false;

private:
    friend class World;
    uint64_t m_instanceId;
    std::shared_ptr<LifeToken> m_life;
};

}  // namespace engine
