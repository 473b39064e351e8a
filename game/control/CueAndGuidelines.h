#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/control/ICueGuidelines.h"
#include "game/control/ShotParams.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class PoolCue;

// The aiming aids on the HUD (UI camera space): ghost ball, aim line, object-ball and deflection
// lines, forbidden marker and the flat cue that is pulled back with the strength. Hands a slider
// release to the cue, and follows the cue's stroke: the cue image runs forward when a shot is
// released and the lines go away once the ball is struck.
class CueAndGuidelines : public engine::Component, public ICueGuidelines {
public:
    // A stretched image along its right axis, with an outline and optional end points.
    class Line {
    public:
        virtual ~Line() = default;
        engine::Vector3 offsetPositon{0.0f};
        engine::Vector2 offsetSize{2.0f, 2.0f};
        engine::Handle<engine::RectTransform> line, outline, headPoint, tailPoint, headPoint2, tailPoint2;
        engine::Handle<engine::Image> lineImage, outlineImage, headPointImage, tailPointImage, headPoint2Image,
            tailPoint2Image;

        virtual engine::Vector3 direction() const;
        virtual void SetDirection(const engine::Vector3& dir);
        virtual engine::Vector3 position() const;
        virtual void SetPosition(const engine::Vector3& p);
        virtual bool active() const;
        virtual void SetActive(bool on);
        virtual engine::Vector2 size() const;
        virtual void SetSize(const engine::Vector2& s);
        virtual void Hide();
        virtual void Show();
        virtual void SetFade(float alpha);
        engine::Transform* parent() const;
        static void SetFade(engine::Image* image, float alpha);
        void RefreshAttachPoint();
    };

    // The ghost ball: a line with a second outline.
    class Circle : public Line {
    public:
        engine::Vector2 offsetSize2{-2.0f, -2.0f};
        engine::Handle<engine::RectTransform> outline2;
        engine::Handle<engine::Image> outline2Image;

        void SetDirection(const engine::Vector3& dir) override;
        void SetPosition(const engine::Vector3& p) override;
        void SetActive(bool on) override;
        void SetSize(const engine::Vector2& s) override;
        void Hide() override;
        void Show() override;
        void SetFade(float alpha) override;
    };

    // The icon name of a cue item, filled by the item tables when they exist.
    static inline std::function<std::string(int itemId)> cueIconOf;

    std::vector<std::shared_ptr<engine::Sprite>> cueList;
    engine::Vector3 m_Pivot{0.0f};
    float m_CueOffset = 0.0f;
    float m_CuePullStrength = 60.0f;
    Line m_Aim, m_CueBallDir, m_TargetBallDir;
    Circle m_CueBall;
    engine::Handle<engine::RectTransform> m_Cue;
    engine::Handle<engine::RectTransform> m_Forbidden;
    float m_GuidelineOffset = 0.0f;

    // Call once the scene has set the fields above (the builder does): hides the marker and the
    // whole object, subscribes to the slider and the table's cue, picks the stored cue skin.
    void Init();
    void OnDestroy() override;

    void GuidePointerAt(const engine::Vector3& hitPoint, engine::Transform* hitTrans, const engine::Vector3& hitNormal,
                        const engine::Vector3& fireDir) override;
    engine::Vector3 GetPointerDirection() const override;
    void Forbidden() override;
    void Allow() override;
    // The guide-lines object itself.
    void SetActive(bool active) override;

    void AdjustingChange(float value);
    // The shoot routine: the shot as the player set it up goes to the cue, which strikes it after
    // the stroke.
    void ReleaseCue();
    void MotionBlur(float value);
    void SetFade(bool fade);
    std::shared_ptr<engine::Sprite> GetSpriteFromName(const std::string& name) const;

    bool forbidden() const { return m_bForbidden; }
    engine::Image* forbiddenImage() const { return m_ForbiddenImage.Get(); }

private:
    void OnCueRelease(const ShotParams& shot);
    void OnCueStrike(const ShotParams& shot);

    engine::Handle<engine::Image> m_ForbiddenImage;
    engine::Handle<PoolCue> m_StrokeCue;  // the cue whose stroke the image follows
    bool m_bForbidden = false;
    bool m_Subscribed = false;
};

}  // namespace game
