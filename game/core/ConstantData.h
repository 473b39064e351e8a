#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/WorldLocal.h"
#include "game/core/GameTypes.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "game/core/GameConfig.h"
#include "game/core/PoolDataAsset.h"
#include "game/core/Stamina.h"
#include "game/core/Wallet.h"

namespace game {

class MissionRecords;
class GameStatistics;
struct QuickFirePlayerData;
class AchieveRecords;
class LevelDataIndex;

// State shared by every scene for the whole run: tuning constants, values carried between the
// launch and battle scenes, the stored stamina, chips and daily allowances, and the progress
// records. Never instantiated.
class ConstantData {
public:
    ConstantData() = delete;

    // Economy and stamina.
    static constexpr int maxPhysical = Stamina::Max;
    static constexpr int PhysicalRecoverInterval = 600;
    static constexpr int vedioMissionLimit = 5;
    static constexpr int vedioQuickFireLimit = 3;
    static constexpr int vedioPhysicalPowerLimit = 10;
    static constexpr int watchingAdBtnRiseInterval = 1800;
    static constexpr int RateAppPhysicalGet = 20;
    static constexpr int RateInterval20 = 10;
    static constexpr int RateInterval40 = 40;
    static constexpr const char* RateThisAppProgressKey = StoredKeys::RateProgress.name;
    static constexpr const char* RateIntervalKey = StoredKeys::RateInterval.name;
    static constexpr const char* TutorialObjectName = "Tutorial";
    // Launch-screen page to reopen after a battle.
    static constexpr const char* ToPratice = "ToPratice";
    static constexpr const char* ToLevel = "ToLevel";
    static constexpr const char* ToAI = "ToAI";
    // Turns and modes.
    static constexpr float TurnWaitTime = 0.1f;
    static constexpr int TimePerRoundLow = 30;
    static constexpr int TimeLimitQuickFire = 120;
    static constexpr int QuickFireBallPottedPoint = 100;
    static constexpr float QuickFireComboRewards = 0.5f;
    static constexpr int MissionShotCount = 5;
    static constexpr int MissionFireShots = -1;
    static constexpr int MissionCueballPottedPunishment = -2;
    static constexpr int PunitiveShots = -2;
    static constexpr int RewardShots = 1;
    static constexpr int MissionFoulTimeWait = 2;
    static constexpr int SpecialPocketProbability = 30;
    static constexpr int MissionRedBallPoint = 100;
    static constexpr int MissionYellowBallPoint = 150;
    static constexpr int MissionBlueBallPoint = 200;
    static constexpr int MissionBombPottedPoint = 300;
    static constexpr int MissionSingularityPottedPoint = 300;
    static constexpr int MissionAbsorbPottedPoint = 0;
    static constexpr int MissionDemonBallPoint = 0;
    static constexpr int MissionJiangYouBallPoint = 0;
    static constexpr int MissionBombBallDuration = 60;

    // Run-time values, not stored.
    static inline GLanguage GameLanguage = GLanguage::zhCN;
    static inline std::string BattleSceneType;  // empty: a fresh start
    static inline int LoadedChapter = 1;
    static inline int GuidelineLength = 60;
    static inline engine::WorldLocal<bool> watchedAdAtThisBattle{false};  // the current world's battle
    static inline std::shared_ptr<LevelDataIndex> LevelDatas;

    static float angularDrag() { return _angularDrag; }
    static void SetAngularDrag(float v) { _angularDrag = v; }
    static float MaxImpulse() { return _maxImpulse; }
    static void SetMaxImpulse(float v) { _maxImpulse = v; }

    static const std::optional<PoolDataAsset>& GetPoolDatas() { return PoolDatas; }
    static void SetPoolDatas(const PoolDataAsset& data) { PoolDatas = data; }

    // Store-backed values: read once from the store (the key's default when absent), written
    // through with an immediate save. No clamping. Stamina and chips live in their own models.
    static int physical() { return Stamina::Instance().value(); }
    // Also refreshes the launch screen, then raises onChangePhysical; both after the save.
    static void SetPhysical(int value) { Stamina::Instance().Set(value); }
    static int chips() { return Wallet::Instance().chips(); }
    // Raises onChangeChips after the save.
    static void SetChips(int value) { Wallet::Instance().SetChips(value); }
    static int extraDrawCount();
    static void SetExtraDrawCount(int value);
    static int vedioMissionCount();
    static void SetVedioMissionCount(int value);
    static int vedioQuickFireCount();
    static void SetVedioQuickFireCount(int value);
    static int vedioPhysicalPowerCount();
    static void SetVedioPhysicalPowerCount(int value);

    // The progress records, loaded at start-up.
    static MissionRecords* missionRecords() { return _MissionRecords.get(); }
    static void SetMissionRecords(std::shared_ptr<MissionRecords> r) { _MissionRecords = std::move(r); }
    static QuickFirePlayerData* quickFireRecords() { return _QuickFireRecords.get(); }
    // Writes the record under "QuickFirePlayer.PlayerData" and saves, changed or not. A template
    // only so that this header need not see the record's serializer.
    template <class R>
    static void SetQuickFireRecords(std::shared_ptr<R> r) {
        static_assert(std::is_same_v<R, QuickFirePlayerData>);
        _QuickFireRecords = r;
        StoredSettings::Set(StoredKeys::QuickFirePlayerData, r ? r->ToJson() : std::string());
    }
    static AchieveRecords* achieveRecords() { return _AchieveRecords.get(); }
    // Writes the record's own JSON (R::ToJson) under "AchieveRecords" and saves. A template only
    // so that this header need not see the achievement record.
    template <class R>
    static void SetAchieveRecords(std::shared_ptr<R> r) {
        static_assert(std::is_same_v<R, AchieveRecords>);
        _AchieveRecords = r;
        StoredSettings::Set(StoredKeys::AchieveRecords, r ? r->ToJson() : std::string());
    }
    static GameStatistics* gameStatisticsData() { return _GameStatisticsData.get(); }
    // Keeps the first record it is given; later assignments are ignored.
    static void SetGameStatisticsData(std::shared_ptr<GameStatistics> r);

    // Layer mask of "Outline" and "Ball", computed on first read and cached for good.
    static int OulineAndBallLayer();

    // "<streaming assets>Environment/PoolPhysicalData.asset".
    static std::string PoolDataAssetsFile();

    static inline engine::Delegate0Args& onChangePhysical = Stamina::Instance().onChange;
    static inline engine::Delegate0Args& onChangeChips = Wallet::Instance().onChange;
    static inline engine::Delegate0Args onMaskRiseup;

    // Back to the state of a fresh process (tests and tools).
    static void ResetForTests();

private:
    static constexpr float kInitialAngularDrag = 1.5f;
    static constexpr float kInitialMaxImpulse = GameConfig::MAX_IMPULSE;

    // Battle physics that the rules and items change from turn to turn: each world's own.
    static inline engine::WorldLocal<float> _angularDrag{kInitialAngularDrag};
    static inline engine::WorldLocal<float> _maxImpulse{kInitialMaxImpulse};
    static inline int _OutlineAndBallLayer = -1;
    static inline std::optional<PoolDataAsset> PoolDatas;

    static inline int _extraDrawCount = -1;
    static inline int _vedioMissionCount = -1;
    static inline int _vedioQuickFireCount = -1;
    static inline int _vedioPhysicalPowerCount = -1;

    static inline std::shared_ptr<MissionRecords> _MissionRecords;
    static inline std::shared_ptr<QuickFirePlayerData> _QuickFireRecords;
    static inline std::shared_ptr<AchieveRecords> _AchieveRecords;
    static inline std::shared_ptr<GameStatistics> _GameStatisticsData;
};

}  // namespace game
