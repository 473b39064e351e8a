#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class LevelData;

// A home-screen button that the newbie guide governs. The one named NewBie::firstNode shows its
// arrow ("bie_arrow") and opens its level while the guide is on; every other node's button is
// held back (not interactive, dimmed) until the guide is finished. Read once, when the button
// starts: the home screen is built again on every visit.
class NewBieNode : public engine::Component {
public:
    static constexpr const char* kArrow = "bie_arrow";
    static constexpr const char* kHint = "从这里开始";
    static constexpr float kHeldBackAlpha = 0.6f;

    std::shared_ptr<LevelData> levelData;  // the level the node opens

    // The guide's own click: while the guide is on and the node has a level, that level is played
    // (the home screen charges its stamina as for any level). False when it did nothing.
    bool Click();

    // Puts the arrow, with its hint, over the top edge of `node`; hidden until the node starts.
    static engine::GameObject* AddArrow(engine::GameObject* node);
    // The first level of the campaign: what the first node opens.
    static std::shared_ptr<LevelData> FirstLevel();

    bool isFirstNode() const;
    engine::GameObject* arrow() const;
    engine::Button* button() const;

    void Start() override;
};

}  // namespace game
