#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The rate-the-app dialog: "Sure" sends the player to the store page and, once back, gives the
// stamina reward; "Later" closes it. No flow of the game opens it by itself.
class RateThisApp : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/RateThisApp";
    static constexpr float kRewardDelay = 0.5f;

    // Adds the dialog under `parent` (the advertising canvas when none).
    static RateThisApp* Show(engine::Transform* parent = nullptr);
    static RateThisApp* instance() { return s_instance.Get(); }
    // Whether to ask now, from the stored interval and progress and the current level.
    static bool OpenRateAppDialog();
    // interval 40: rated, never; 0: only at index 0; -1: always; else every interval-th level.
    static bool ShouldAsk(int interval, int progress, int index);
    // Runs once when a dialog goes, then is cleared.
    static engine::Delegate0Args& onRateThisAppDialogDestroy() { return s_onDestroy.Get(); }

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Text> m_PhysicalGet;
    bool m_RatingApp = false;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Sure();
    void Later();
    void OnReturnFromStore();

private:
    void Hide();
    static inline engine::WorldLocal<engine::Handle<RateThisApp>> s_instance;
    static inline engine::WorldLocal<engine::Delegate0Args> s_onDestroy;
};

}  // namespace game
