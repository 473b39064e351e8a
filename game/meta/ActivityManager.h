#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/config/ActivityPrize.h"

namespace game {

// An item reward: which item and how many.
struct PrizeItem {
    int itemId = 0;
    int count = 0;
};

// The 48-hour star activity: prizes at thresholds of the player's total mission stars, each taken
// once. A period starts when the newbie guide is finished; one that ran out while prizes remain
// starts again at the next launch.
class ActivityManager {
public:
    static constexpr const char* FILE_PATH = "Cfg/ActivityPrize";
    static constexpr const char* START_TIME_KEY = "StartActivity";
    static constexpr int DURATION_TIME = 172800;
    // The prize whose window pictures the commemorative cue, and that cue (which every prize brings).
    static constexpr int CUE_PRIZE_ID = 5;
    static constexpr int CUE_ITEM_ID = 8;

    // Created with the prize table read.
    static ActivityManager& instance();
    // A manager over given rows (tests); instance() reads the table again after ResetForTests.
    static void SetPrizesForTests(std::vector<ActivityPrize> rows);
    static void ResetForTests();

    const std::vector<ActivityPrize>& prizeList() const { return m_prizeList; }

    // Begins a period now (the newbie guide's completion calls it).
    void Start();
    // At launch: a period that has run out while prizes remain begins again.
    void ReOpen();
    // Seconds left; a full period without a stored start, negative once over.
    int GetLeftTime() const;
    std::string GetLeftTimeDesc() const;
    static std::string LeftTimeText(int left);

    const ActivityPrize* GetPrize(int id) const;
    bool CanTakePrize(int id) const;
    bool IsTakenPrize(int id) const;
    bool HavePrize() const;
    bool IsTakenAllPrize() const;
    // Grants the prize's items and marks it taken; nothing unless it can be taken.
    void TakePrize(int id);
    // The bar's fill for the player's total stars, between the nodes' places.
    float GetStarPercent() const;
    float StarPercentFor(int stars) const;

    // The pieces of an `items` text: "id_count,id_count"; a piece without a count gives 0.
    static std::vector<PrizeItem> ParseItems(const std::string& items);

    // Raised after a prize is taken (the home screen's badge).
    engine::Delegate0Args onPrizeTaken;

private:
    ActivityManager() = default;
    std::vector<ActivityPrize> m_prizeList;
};

}  // namespace game
