#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class IAndroidHost;

// The rewarded-video event ids.
enum class AndroidToolEnum { None = 0, VideoClick = 1, whosyourdaddy = 2, KillAll = 3, TP = 4, NBWeapon = 5, Respawn = 6 };

// The bridge to the host activity: calls its methods by name (adverts, customer service, more
// games, the privacy page, quitting) and receives its callback that a rewarded video was watched.
// Lives on the object "AndroidObj", kept across scenes. Until the location lookup clears it the
// bridge is shielded: no banner, interstitial or chest screen.
class AndroidTool : public engine::Component {
public:
    static constexpr const char* objName = "AndroidObj";
    static constexpr const char* gameVideo1 = "GameVideo1";
    static constexpr const char* gameVideo2 = "ChaPing";
    static constexpr const char* gameVideo3 = "BtnChaPing";
    static constexpr const char* gameVideo4 = "KeFu";
    static constexpr const char* gameVideo5 = "MoreGame";
    static constexpr const char* gameVideo6 = "PexToAndroidExit";
    static constexpr const char* gameVideo7 = "TimerAD";
    static constexpr const char* gameVideo8 = "DeleteAllAD";
    static constexpr const char* Version = "Version";
    static constexpr const char* YinSi = "Hide";
    static constexpr const char* Quit = "QuitGame";
    static constexpr const char* evaluating = "EVALUATING";
    static constexpr float kRepeatInterstitial = 30.0f;

    // The places whose players see no adverts.
    static const std::array<const char*, 29> PinBiAddress;

    // Developer switch: videos succeed at once, no host method and no lookup is called.
    static inline bool TestMode = false;
    // The host every bridge calls; the desktop's stand-in unless one is set (a phone build's, a test's).
    static void SetHost(std::shared_ptr<IAndroidHost> host);
    static IAndroidHost* host();

    // The instance of the current world, made on first use.
    static AndroidTool* single();

    bool ShieldAddress = true;
    std::string GetjsonText;
    bool isInit = false;

    void Awake() override;

    void CallAdEvent(AndroidToolEnum type, std::function<void()> callBack);
    void Ad1Func(AndroidToolEnum type);
    // The host's report that the video of that id was watched to its end.
    void AdSuccessCallBack(const std::string& text);
    // The stand-in's report that no video was watched (closed early, or none could play). The
    // activity has no such call; without it a flow just never hears back.
    void AdFailCallBack(const std::string& text);
    void RemoveEvent(AndroidToolEnum type);
    bool HasEvent(AndroidToolEnum type) const;

    // A rewarded video whose end is told either way: `done(true)` once watched (after the stored
    // reward of that id has run), `done(false)` when none was watched. For offers that continue a
    // game, which must go on either way.
    void PlayRewardedVideo(AndroidToolEnum type, std::function<void(bool watched)> done);

    void ChaPing();
    void Native();
    void ShowBanner();
    void Ad3Func();
    void KeFu();
    void MoreGame();
    void QuitGame();
    void YinSiButton();
    void ExitCallBack();
    void TimerAD();
    void DeleteAllAD();
    void IniVersion();
    void ShowYuanSheng();
    static void SetVersion(const std::string& text);
    static std::string GetVersion();
    // Shows the customer-service and more-games buttons that the store variant has.
    static void UpdateVersion(engine::GameObject* kefu, engine::GameObject* moregame);

    // Takes a finished location lookup: the answer's body, or nothing when it failed.
    void OnLocationAnswer(const std::optional<std::string>& body);

private:
    void InitData();
    engine::Routine LookupRoutine();
    void CallHost(const char* method, const std::string& argument = "");
    std::map<int, std::function<void()>> actions;
    std::map<int, std::function<void(bool)>> m_outcomes;
};

}  // namespace game
