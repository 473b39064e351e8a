#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class GameObject;
}

namespace game {

// Per scene: preloads its sound clips and keeps named pools of pre-built effect objects.
class SceneInitialization : public engine::Component {
public:
    static SceneInitialization* Instance() { return s_Instance.Get(); }
    std::vector<std::string> clipNames;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadClip(const std::vector<std::string>& names);
    // Makes sure the pool holds at least `count` inactive copies built by `make`.
    void InitObject(const std::string& key, int count, const std::function<engine::GameObject*(engine::Transform*)>& make);
    engine::GameObject* GetObject(const std::string& key);
    size_t PoolSize(const std::string& key) const;

private:
    static inline engine::WorldLocal<engine::Handle<SceneInitialization>> s_Instance;
    std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> m_TempPool;
};

}  // namespace game
