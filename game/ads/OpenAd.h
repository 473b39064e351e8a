#pragma once
#include "engine/core/Component.h"

namespace game {

// On a screen that shows an advert when it becomes active: the banner (Main) or, once the game
// has run its first 3 s, an interstitial (Page). Nothing while the bridge is shielded.
class OpenAd : public engine::Component {
public:
    enum class Type { Main = 0, Page = 1 };
    static constexpr float kPageAfter = 3.0f;
    Type type = Type::Main;
    void OnEnable() override;
};

}  // namespace game
