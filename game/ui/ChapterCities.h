#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LevelData;

// One chapter card of the carousel: picture, title, name, stars and a lock. While the carousel
// scrolls the card grows towards the centre.
class ChapterCities : public engine::Component {
public:
    engine::Handle<engine::Image> title;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> process;
    engine::Handle<engine::GameObject> lockMask;
    int chapter = 0;
    int openStar = 0;  // total stars that open it
    float m_Scale = 1.12f;
    float m_Distance = 420.0f;
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    engine::Handle<engine::Transform> m_Visual;  // what grows: the card inside its grid cell
    std::function<void(ChapterCities*)> onClick;

    // The card's scale at `x` from the carousel's centre.
    static engine::Vector3 ScaleAt(float x, float scale, float distance);
    // The locked card's tip: how many stars are still missing.
    void OnLockClick();
    void OnClick();

    void LateUpdate() override;
};

// One level button of the level grid: number, stars, lock and stamina cost.
class ChapterLevel : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    std::vector<engine::Handle<engine::Image>> stars;
    std::shared_ptr<engine::Sprite> starImage;       // unlit
    std::shared_ptr<engine::Sprite> blingStarImage;  // lit
    engine::Handle<engine::GameObject> lockIcon;
    engine::Handle<engine::GameObject> mask;
    std::shared_ptr<LevelData> levelData;
    engine::Handle<engine::Text> physicalText;
    std::function<void(ChapterLevel*)> onClick;

    // The first n stars lit, the rest unlit.
    void SetStar(int n);
    int litStars() const { return m_Lit; }
    bool locked() const;
    void OnMaskClick();
    void OnClick();

private:
    int m_Lit = 0;
};

// Holds the chapter carousel's transform for whoever needs to reach it.
class ChapterRoot : public engine::Component {
public:
    engine::Handle<engine::RectTransform> root;
};

}  // namespace game
