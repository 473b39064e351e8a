#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace game {

// A scroller that snaps page by page (the level grid's): what its page indicator asks of it.
class SnapPager : public engine::Component {
public:
    virtual int CurrentPage() const = 0;
    virtual void SnapTo(int page) = 0;
};

// The page indicator of a snapping page scroller: one light per page, the lit one for the page
// shown, and the two arrows, each faded out where it would lead nowhere.
class LevelIndexUI : public engine::Component {
public:
    engine::Handle<SnapPager> m_SnapWidget;
    std::vector<engine::Handle<engine::Image>> m_Lights;
    engine::Handle<engine::Image> m_LastLight;
    engine::Handle<engine::Image> m_LeftArrow;
    engine::Handle<engine::Image> m_RightArrow;
    float m_Time = 0.3f;  // seconds of each fade

    // Lights page 0 at once.
    void Start() override;
    // The scroller calls this after each snap.
    void SetLightOn(int page);
    void OnLeftArrowClick();
    void OnRightArrowClick();

private:
    void FadeTo(engine::Image* image, float alpha);
};

}  // namespace game
