#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A message dialog over the current screen ("UI/TextDialog"): a text and one or two buttons. It
// names itself "TextDialog" so the back key finds it and cancels the newest one.
class TextDialog : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/TextDialog";
    static constexpr const char* kObjectName = "TextDialog";

    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Text> m_Button1Text;
    engine::Handle<engine::Text> m_Button2Text;
    engine::Handle<engine::GameObject> m_Button1;  // OK
    engine::Handle<engine::GameObject> m_Button2;  // cancel
    engine::Handle<engine::Image> m_Icon;
    std::function<void()> onOk;
    std::function<void()> onCancel;

    // Dialogs shown and not yet hidden, oldest first.
    static const std::vector<engine::Handle<TextDialog>>& DialogsList() { return s_Dialogs; }

    // One button.
    void Show(const std::string& text);
    // Two buttons.
    void Show2Button(const std::string& text);
    void OnClick();
    void OnCancel();
    // Replaces a button's caption (1 OK, 2 cancel); a localized id takes the table's text.
    void SetButtonText(const std::string& text, int button);
    void SetButtonText(int textId, int button);
    bool hidden() const { return m_Hidden; }

    // A dialog of the window host. The host's tip window when one is set (TipWindow), else an
    // in-scene dialog under the current screen's root.
    static TextDialog* Show(const std::string& text, std::function<void()> onOk);
    static TextDialog* Show(int textId, std::function<void()> onOk);
    static TextDialog* Show2Button(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel,
                                   const std::string& icon = "");
    static TextDialog* Show2Button(int textId, std::function<void()> onOk, std::function<void()> onCancel,
                                   const std::string& icon = "");

    // The window host's tip window, filled by whoever builds it; while empty the dialog shows in
    // the scene.
    struct TipWindow {
        std::function<void(const std::string&, std::function<void()>)> show;
        std::function<void(const std::string&, std::function<void()>, std::function<void()>, const std::string&)> show2;
    };
    static inline TipWindow tipWindow;

    // Cancels the newest dialog under `root` (the back key); false when there is none.
    static bool CancelLast(engine::Transform* root);

    static void RegisterTemplate();

    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();
    static TextDialog* Open(engine::Transform* parent);

    static inline std::vector<engine::Handle<TextDialog>> s_Dialogs;
    bool m_Hidden = false;
};

// A strip that drops in at the top of the screen with a short text ("UI/AchieveTopBar"). One at a
// time: a second asked for while one shows is dropped.
class TopBarTip : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/AchieveTopBar";
    static constexpr const char* kObjectName = "TopBar";
    engine::Handle<engine::Text> m_Text;
    float m_ShowTime = 2.0f;

    static TopBarTip* Show(const std::string& text);
    static TopBarTip* Show(int textId);
    static void RegisterTemplate();

    void Start() override;
};

// A tip that floats up in the middle of the screen ("UI/FloatTip"), held 1.5 s once shown, then
// hidden. One at a time, like the top bar.
class FloatTip : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/FloatTip";
    static constexpr const char* kObjectName = "FloatTip";
    engine::Handle<engine::Text> m_Text;

    static FloatTip* Show(const std::string& text);
    static FloatTip* Show(int textId);
    static void RegisterTemplate();

    // The show clip's end.
    void OnFloatTipShown();
    void Start() override;
};

// The dialogs' and tips' templates.
void RegisterDialogTemplates();

}  // namespace game
