#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// Where the debugging aids draw: a screen overlay above everything with the last log entry and
// the rays and trails of the drawers. Off in normal play; F3 or `--debug` turns it on. While it is
// off nothing is drawn and no log hook is taken from the logger.
class DebugOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 900;
    static constexpr float kRayLength = 1.5f;  // world units of a drawn ray

    // Whether the overlay shows (process-wide: the command line sets it before any world).
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool on);
    // The current world's overlay, made on first use (the battle scene makes it at its start).
    static DebugOverlay* Ensure();
    static DebugOverlay* Instance();
    // Run when the overlay turns on in this world: the scene attaches its drawers.
    static inline std::function<void()> onShown;

    // World-space lines for this frame, seen through the table camera (or the main one).
    static void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
    static void DrawRay(const engine::Vector3& from, const engine::Vector3& dir, const engine::Color& color);
    int segmentsLastFrame() const { return m_LastFrameSegments; }
    engine::Text* logText() const { return m_LogText.Get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Segment {
        engine::Vector3 from, to;
        engine::Color color;
    };
    void Apply();
    void Layout();
    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::Text> m_LogText;
    std::vector<engine::Handle<engine::Image>> m_Pool;
    std::vector<Segment> m_Segments;
    int m_LastFrameSegments = 0;
    bool m_Shown = false;
    static inline bool s_enabled = false;
};

}  // namespace game
