#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/config/BattleInfo.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChapterCities;
class ChapterLevel;
class CountdownText;
class LevelData;
class ScrollRectSnapElement;
class UIAIPlayerItem;
enum class AIDifficulty;

// The home screen: stamina and chips, the mode pages (the chapter carousel and its two-page level
// grid, the opponent list, the practice page) and the side buttons. A mode button writes the
// choice into the shared state, charges what it costs and raises the curtain; the curtain's end
// loads the battle. Coming back, the screen reopens the page the game was started from.
//
// Pages are the states of m_Animator: "Loading", "MainLoop" (trigger "ToMain"), "MissionLoop"
// ("ToMission"), "MissionToLevel" then "LevelLoop" ("ToLevel"), "AILoop" ("ToAI") and
// "PraticeLoop" ("ToPratice").
class LaunchUIController : public engine::Component {
public:
    static constexpr int kLevelsPerPage = 10;
    static constexpr int kChapterStars = 60;
    static constexpr float kLoadingTime = 1.0f;

    static LaunchUIController* instance() { return s_Instance.Get(); }

    // `setup` fills the scene references before the creation hook reads them.
    explicit LaunchUIController(std::function<void(LaunchUIController&)> setup = nullptr) {
        if (setup) setup(*this);
    }

    // What the screen asks of the rest of the game; filled at start-up (the side panels by the
    // meta-game, the lock of the ladder by the economy, the exit by the app). An empty panel slot
    // makes its button say that the panel is not there yet.
    struct Slots {
        std::function<void()> openShop, openAchieve, openRank, openLucky, openActivity;
        // The ladder's lock state of an opponent; the table's defaultLock while empty.
        std::function<bool(const BattleInfo&)> opponentLocked;
        // Seconds until the next stamina point; the stored recovery timer while empty.
        std::function<float()> secondsToNextPhysical;
        // Leave the app (the back key on the main page, confirmed).
        std::function<void()> quit;
        // The badges of the side buttons: is there something to take? Hidden while empty.
        std::function<bool()> achieveTip, luckyTip, activityTip;
        // Whether the lucky draw opens by itself when the screen comes up (a free draw waiting on a
        // later day of play).
        std::function<bool()> luckyDueAtStart;
    };
    static inline Slots slots;

    // Scene references.
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::GameObject> m_RiseMask;  // the scene-change curtain (an AnimationTools)
    engine::Handle<engine::GameObject> m_LaunchMask;
    engine::Handle<engine::GameObject> m_LoadingFlag;
    engine::Handle<engine::GameObject> m_Blank;
    engine::Handle<engine::Text> m_Physical;
    engine::Handle<engine::Image> m_PhysicalBar;
    engine::Handle<engine::Text> m_PhysicalCooldownText;
    engine::Handle<engine::Text> m_chipText;
    engine::Handle<engine::Image> m_ChapterTitle;
    engine::Handle<engine::Text> m_ChapterTitleText;  // the chapter's name over its title
    engine::Handle<CountdownText> m_CountdownText;
    engine::Handle<engine::RectTransform> m_ChapterRoot;  // the carousel's content
    engine::Handle<ScrollRectSnapElement> m_ChapterSnapElement;
    engine::Handle<engine::RectTransform> m_LevelRoot;  // the level grid's content: two pages
    engine::Handle<engine::RectTransform> m_LevelPanel1;
    engine::Handle<engine::RectTransform> m_LevelPanel2;
    engine::Handle<ScrollRectSnapElement> m_LevelSnap2Element;
    engine::Handle<engine::Transform> battleLevelGrid;
    engine::Handle<engine::GameObject> ahieveTipIcon, luckyTipIcon, activityTip;
    std::string m_ChapterLevelPrefab;  // resource path of a level button
    std::string m_ChapterCardPrefab;  // resource path of a chapter card
    std::vector<std::shared_ptr<engine::Sprite>> spriteIcons;
    float m_CardWidth = 360, m_CardSpacing = 40, m_CardHeight = 460;
    float m_PageWidth = 1000, m_PageSpacing = 0, m_PageHeight = 420;

    // Developer switches.
    bool unlockAllLevels = false;
    bool infinitePower = false;

    std::vector<engine::Handle<ChapterCities>> m_ChapterCities;
    std::vector<engine::Handle<UIAIPlayerItem>> m_AIPlayerItems;

    // Mode starters.
    void OnClickAIPlayerItem(UIAIPlayerItem* item);
    // Charges the fee and starts the battle; false (nothing charged) when the chips are short.
    bool ChallengeOpponent(const BattleInfo& opponent);
    void LoadBattleWithBatleInfo(const BattleInfo& opponent);
    void LoadBattleWithAI(AIDifficulty difficulty);
    void LoadQuickFire();
    void LoadStandard();
    void GoMisstion(ChapterLevel* level);
    // Starts a level: false when the stamina is short (a dialog says so).
    bool GoMisstion(const std::shared_ptr<LevelData>& level);
    void EnterLevel();
    void OnCountdownShowFinish();
    void LoadScene(int unused = 2);

    // Pages.
    void ClickMission();
    void ClickBattle();
    void ClickPratice();
    void ClickMain();
    void LoadLevel(ChapterCities* card);
    void LoadLevelWithChapter(int chapter);
    void LoadingDone();

    // Side buttons.
    void OpenShop();
    void OpenAchieve();
    void OpenRank();
    void OpenLucklyPanel();
    void OpenActivityPanel();

    // The back key, the first that applies of: a "BackButton" on screen, a dialog, the page.
    void HandleBackKey();
    void Quit();
    void RefreshTips();

    static void SetPhysical(int value);
    std::shared_ptr<engine::Sprite> GetSpriteFromName(const std::string& name) const;
    // The chapter's level buttons of the grid as now filled (page 1, then page 2).
    std::vector<ChapterLevel*> LevelButtons() const;
    bool levelPage2() const;
    bool sceneChanging() const { return m_SceneChanging; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildOpponentList();
    void BuildChapterCards();
    void AddLevelNode(const std::shared_ptr<LevelData>& level, engine::RectTransform* page, int index);
    void RefreshChips();
    void RefreshCooldown();
    void SnapChapter(int chapter);
    void SidePanel(const std::function<void()>& slot, int captionId, const char* caption);

    static inline engine::WorldLocal<engine::Handle<LaunchUIController>> s_Instance;
    std::shared_ptr<LevelData> m_PendingLevel;
    bool m_SceneChanging = false;
    bool m_FirstChapterSnap = true;
    float m_CooldownClock = 1.0f;
};

}  // namespace game
