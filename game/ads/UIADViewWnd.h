#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The host of the small windows the economy shares: what the player got, the message (tip)
// window, the video offer, stamina already full, not enough chips, the use-item confirmation, the
// gift offer, and the rate and rate-reward windows. Its buttons start the rewarded videos.
class UIADViewWnd : public engine::Component {
public:
    static constexpr const char* PATH = "UI/HallWindow";
    enum class ADViewType { None = 0, Full = 1, Get = 2, Video = 3, NotEnough = 4, Tip = 5, UseProp = 6, Rate = 7, GetRateRewards = 8, Gift = 9 };
    static constexpr float kAutoTriggerAfter = 1.5f;  // an automatic reward window closes itself

    // The current world's host, made on first use.
    static UIADViewWnd* adView();
    static UIADViewWnd* existing();

    static void Show(ADViewType type, int power = 0, int chips = 0);
    static void ShowTip(const std::string& content, std::function<void()> onSure, std::function<void()> onCancel, bool showIcon);
    static void ShowGetItem(int itemId, int count, std::function<void()> onClick, bool autoTrigger);
    static void ShowGift(const std::string& title, std::function<void()> closeGift);
    static void ConfirmUseProp(std::shared_ptr<engine::Sprite> icon, std::function<void()> useProp);
    // The back key in a game: closes an open gift window.
    static bool EscapeGiftWnd();
    static bool OpenRateAppDialog();

    // Opens the lucky panel (the launch screen sets it).
    static inline std::function<void()> openLuckyPanel;
    // Run when the rate flow ends.
    static inline std::function<void()> OnRateThisAppDestroy;

    engine::Handle<engine::GameObject> fullWnd, watchVideoWnd, getPowerWnd, notEnoughWnd, tipWnd, usePropWnd, rateWnd,
        getRateRewardWnd, giftWnd;
    engine::Handle<engine::Text> txtPowerDesc, txtChipsDesc, txtGetPowerDesc, txtGetItemNumber, txtVideoTitle, txtVideoDesc,
        txtWatchVideoBtn, txtTipWndDesc, txtGiftTitle;
    engine::Handle<engine::Image> imgGetItemIcon, imgTipIcon, imgUsePropIcon;
    std::function<void()> m_SureCallBack, m_CancelCallback, onUseProp, onClickGetItem, onCloseGiftWnd;
    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteList;
    bool m_RatingApp = false;

    // Buttons.
    void OnGetCurrency(int type);
    void GetFreeChipsFromSpin();
    void WatchVideo();
    void ClickTipWndOK();
    void ClickTipWndCancle();
    void ClickUseProp();
    void CloseADView();
    void ClickRate();
    void ClickCloseRate();
    void ClickGetRateRewards();
    void ClickGetItem();
    void OpenGift();
    void CloseGift();

    // Hides one sub-window, and the host once none is open.
    void Close(engine::GameObject* window);
    void HideAll();
    engine::GameObject* openWindow() const;
    void OnApplicationPause(bool paused) override;
    void OnReturnFromStore();

    static int VideoPowerReward();
    static int VideoChipReward();

private:
    std::shared_ptr<engine::Sprite> Icon(const std::string& name);
    void Open(engine::GameObject* window);
    int m_AutoSerial = 0;
};

}  // namespace game
