#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BallInHand;
class CueAndGuidelines;
class FireSlider;
class OperateArea;
class Siding;
class TextArea;
class TextTips;

// The battle HUD's hub: every table-side system reaches the shot controls, the message line and
// the top-menu root through its class-level accessors. Runs the pause menu and the global mask.
class BaseUIController : public engine::Component {
public:
    static BaseUIController* Instance() { return m_Instance.Get(); }

    engine::Handle<engine::Camera> m_UICamera;
    engine::Handle<TextArea> m_Text;
    engine::Handle<OperateArea> m_CueOperateArea;
    engine::Handle<FireSlider> m_FireSlider;
    engine::Handle<CueAndGuidelines> m_CueAndLines;
    engine::Handle<Siding> m_Siding;
    engine::Handle<engine::Transform> m_TopMenuRoot;
    engine::Handle<engine::GameObject> m_TopMenu;
    engine::Handle<BallInHand> m_Hand;
    engine::Handle<engine::GameObject> m_btnLevelInfo;
    std::string m_Tips;  // resource path of the floating-tip template
    engine::Handle<engine::GameObject> m_GlobalMask;
    engine::Handle<engine::Animator> m_GlobalBlackMask;
    engine::Handle<engine::GameObject> m_FadeMask;
    engine::Handle<engine::GameObject> pauseMenu;
    engine::Handle<engine::GameObject> m_RiseMask;  // the curtain of the scene changes

    // Windows over the battle that take the back key before the pause menu does, filled by whoever
    // builds them: each returns true when it took the key.
    struct BackKeyTakers {
        std::function<bool()> rateApp;    // the rate-the-app panel: postpones it
        std::function<bool()> gameOver;   // an end-of-game window: its own back action
    };
    static inline BackKeyTakers backKeyTakers;

    static engine::Camera* GetUICamera();
    static TextArea* text();
    static OperateArea* cueOperateArea();
    static FireSlider* fireSlider();
    static CueAndGuidelines* cueAndLines();
    static Siding* siding();
    static engine::Transform* TopMenuRoot();
    static engine::GameObject* topMenu();
    static void SetTopMenu(engine::GameObject* menu);
    static BallInHand* hand();
    static bool GlobalMask();
    static void SetGlobalMask(bool on);
    static engine::Transform* RootTransform();

    // Call once the scene has set the fields above (the HUD builder does).
    void Init();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFireBall();
    void OnStartRound(int turn);
    void OnMenuButtonClick();
    void pauseGame();
    void resumeGame();
    void SetADBar(bool show);
    // Back to the launch screen, on the page the game was started from, through the curtain.
    void Back2MainScene();
    // The same game again through the curtain; a mission charges its stamina again, and with too
    // little the retry does not happen (a dialog says so). False when it does not happen.
    bool RestartScene();
    // The back key, the first that applies of: a dialog, the rate-the-app panel, an end-of-game
    // window, the pause menu (unless a tutorial is showing).
    void HandleBackKey();

    bool menuHide() const { return m_MenuHide; }

    TextTips* GenerateTips(const std::string& text, const engine::Color& color, const engine::Vector3& position,
                           bool stationary);
    static TextTips* GenerateTipsAt(const std::string& text, const engine::Color& color, bool stationary);
    static TextTips* GenerateTipsAt(const std::string& text);
    const std::vector<engine::Handle<TextTips>>& tipsCache() const { return m_TipsCache; }

private:
    TextTips* GetTextTip();
    void DeployingTips(TextTips* tip);
    void SetMaskNow(bool on);

    static inline engine::WorldLocal<engine::Handle<BaseUIController>> m_Instance;
    bool m_MenuHide = true;
    bool m_Inited = false;
    bool m_SceneChanging = false;
    std::vector<engine::Handle<TextTips>> m_TipsCache;
};

}  // namespace game
