#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene; owns (through the world) the objects created while it is active.
class Scene {
public:
    Scene(World* world, int buildIndex, std::string name) : m_world(world), m_buildIndex(buildIndex), m_name(std::move(name)) {}
    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    World* m_world;
    int m_buildIndex;
    std::string m_name;
};

// Progress of an asynchronous scene load; done once the new scene has been built.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// Scenes by build index, each built by a registered function.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
    static bool HasScene(int buildIndex);
    static void ClearRegistry();

    // Takes effect at the end of the current frame.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene* GetActiveScene();

    struct Entry {
        std::string name;
        Builder builder;
    };

private:
    friend class World;
    static const Entry* Find(int buildIndex);
};

}  // namespace engine
