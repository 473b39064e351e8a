#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "game/config/LevelIndexUI.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

// A horizontal scroller that comes to rest with one element of its content centred: after a drag,
// once the scroll has slowed below m_SpeedThreshold, it eases the content so that the element
// nearest the middle sits there. Put it on the scroll view's object, beside the ScrollRect.
class ScrollRectSnapElement : public SnapPager, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    enum class SnappingStep { None = 0, Drag = 1, PrepareToSnapping = 2, Snapping = 3 };

    std::function<void(engine::Transform*)> onSnapElementComplete;
    std::function<void()> onSnapElementObjectEnable;

    engine::Handle<engine::ScrollRect> m_ScrollRect;
    engine::Handle<engine::RectTransform> m_ScrollRectTrans;
    engine::Handle<engine::RectTransform> m_RectContentTrans;
    engine::Handle<LevelIndexUI> m_LevelIndexUI;  // optional page-dot row
    float m_SpeedThreshold = 200.0f;  // UI units a second
    float m_SnapTime = 0.3f;
    bool m_SnapAtAwake = false;

    // Lists the content's children, in order, as the elements (call again after filling it).
    void Initialize();
    // Eases the content so element i is centred, from the end of this frame; nothing for an index
    // outside the list or while the scroller is not active.
    void Snap2Element(int index);
    // The element nearest the scroll view's centre (an exact tie goes to the right-hand one); -1
    // without elements.
    int GetNearestIndex(float center = 0.0f) const;
    // Its offset from the centre, and it becomes the focused element.
    float GetNearestX(float center = 0.0f);
    // Reorders the elements by decreasing distance from the centre and draws them in that order,
    // so the one in the middle is on top.
    void CalcuImageDeeps();

    SnappingStep step() const { return m_Step; }
    int currentIndex() const { return m_CurrentIndex; }
    engine::Transform* focusedElement() const { return m_FocusedElement.Get(); }
    const std::vector<engine::Handle<engine::Transform>>& elements() const { return m_ElementList; }

    int CurrentPage() const override { return m_CurrentIndex; }
    void SnapTo(int page) override { Snap2Element(page); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    float ElementX(engine::Transform* element) const;
    float ContentX() const;
    void SetContentX(float x);

    SnappingStep m_Step = SnappingStep::None;
    engine::Handle<engine::Transform> m_FocusedElement;
    int m_CurrentIndex = 0;
    bool m_Initialized = false;
    std::vector<engine::Handle<engine::Transform>> m_ElementList;
    float m_FromHorizontalPosition = 0.0f;
    float m_ToHorizontalPosition = 0.0f;
    float m_Time = 0.0f;
};

}  // namespace game
