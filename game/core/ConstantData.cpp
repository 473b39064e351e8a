/*
 * Caches the stored allowance counts, builds the shared layer mask and the physics asset path, and
 * restores the start values for tests. A count is fetched from StoredSettings on first use, and
 * its setter updates the cache and the store together, so the two agree as long as writes go
 * through here.
 */
#include "game/core/ConstantData.h"

#include "engine/physics/LayerMask.h"
#include "game/core/LaunchScreenHooks.h"
#include "game/core/StreamingAssetsPath.h"

namespace game {

namespace {

// -1 means "not read yet"; a key whose default is -1 is simply read again next time.
int Lazy(int& field, const IntKey& key) {
    if (field == -1) field = StoredSettings::Get(key);
    return field;
}

// After a write of 3, Lazy finds 3 in the field and does not ask the store.
void WriteThrough(int& field, const IntKey& key, int value) {
    field = value;
    StoredSettings::Set(key, value);
}

}  // namespace

int ConstantData::extraDrawCount() { return Lazy(_extraDrawCount, StoredKeys::ExtraDrawCount); }
void ConstantData::SetExtraDrawCount(int value) { WriteThrough(_extraDrawCount, StoredKeys::ExtraDrawCount, value); }

int ConstantData::vedioMissionCount() { return Lazy(_vedioMissionCount, StoredKeys::VedioMission); }
void ConstantData::SetVedioMissionCount(int value) { WriteThrough(_vedioMissionCount, StoredKeys::VedioMission, value); }

int ConstantData::vedioQuickFireCount() { return Lazy(_vedioQuickFireCount, StoredKeys::VedioQuickFire); }
void ConstantData::SetVedioQuickFireCount(int value) {
    WriteThrough(_vedioQuickFireCount, StoredKeys::VedioQuickFire, value);
}

int ConstantData::vedioPhysicalPowerCount() { return Lazy(_vedioPhysicalPowerCount, StoredKeys::VedioPhysicalPower); }
void ConstantData::SetVedioPhysicalPowerCount(int value) {
    WriteThrough(_vedioPhysicalPowerCount, StoredKeys::VedioPhysicalPower, value);
}

void ConstantData::SetGameStatisticsData(std::shared_ptr<GameStatistics> r) {
    // Passing null leaves the slot open, so a later record is still accepted.
    if (!_GameStatisticsData) _GameStatisticsData = std::move(r);
}

int ConstantData::OulineAndBallLayer() {
    if (_OutlineAndBallLayer == -1) {
        // Shift counts wrap at 32, so an unknown layer (-1) gives the top bit.
        const uint32_t mask = (1u << (engine::LayerMask::NameToLayer("Outline") & 31)) |
                              (1u << (engine::LayerMask::NameToLayer("Ball") & 31));
        // With layers 8 and 9 the mask is 256 | 512 = 768. At most two bits are set, so the result
        // cannot equal the -1 that marks it as not computed.
        _OutlineAndBallLayer = static_cast<int>(mask);
    }
    return _OutlineAndBallLayer;
}

std::string ConstantData::PoolDataAssetsFile() {
    return StreamingAssetsPath::Get(true) + "Environment/PoolPhysicalData.asset";
}

void ConstantData::ResetForTests() {
    GameLanguage = GLanguage::zhCN;
    BattleSceneType.clear();
    LoadedChapter = 1;
    GuidelineLength = 60;
    watchedAdAtThisBattle = false;
    LevelDatas.reset();
    _angularDrag = kInitialAngularDrag;
    _maxImpulse = kInitialMaxImpulse;
    _OutlineAndBallLayer = -1;
    PoolDatas.reset();
    Stamina::Instance().Reset();
    Wallet::Instance().Reset();
    // Back to "not read yet": the next getter fetches the count from the store again.
    _extraDrawCount = -1;
    _vedioMissionCount = _vedioQuickFireCount = _vedioPhysicalPowerCount = -1;
    _MissionRecords.reset();
    _QuickFireRecords.reset();
    _AchieveRecords.reset();
    _GameStatisticsData.reset();
    // This and onChangeChips are references to the delegates inside Stamina and Wallet, so
    // clearing them drops the listeners registered on those models as well.
    onChangePhysical.Clear();
    onChangeChips.Clear();
    onMaskRiseup.Clear();
    LaunchScreenHooks::SetPhysical.Clear();
}

}  // namespace game
