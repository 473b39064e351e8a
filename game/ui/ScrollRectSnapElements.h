#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ScrollRect;
}

namespace game {

// Snaps a scroller whose content is a grid to whole cells: once a drag has ended and the scroll has
// slowed, the content eases to the nearest multiple of the cell pitch (cell width + spacing).
class ScrollRectSnapElements : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    float m_SpeedThreshold = 200.0f;
    float m_SnapTime = 0.3f;

    // The content offset, -x, that a content at `x` settles at for cells `gap` apart.
    static int SnapOffset(float x, int gap);

    int gap() const { return m_Gap; }
    bool dragging() const { return m_Dragging; }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    int m_Gap = 0;
    bool m_Dragging = false;
    bool m_Pending = false;
    engine::TweenPtr m_Tween;
};

}  // namespace game
