/*
 * Runs a timed star activity on top of persistent settings. The prize table is read once into the
 * single instance, while the period's start and the taken marks live in StoredSettings, so they
 * outlast the process. GetLeftTime derives the countdown from the stored start and the clock on
 * each call; no timer is kept. TakePrize relies on CanTakePrize, which compares mission stars with
 * the prize's threshold and looks for the stored mark, then pays through ItemMgr and raises
 * onPrizeTaken.
 */
#include "game/meta/ActivityManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/MetaClock.h"
#include "game/storage/MissionRecords.h"

namespace game {

namespace {

std::unique_ptr<ActivityManager>& Slot() {
    static std::unique_ptr<ActivityManager> s;
    return s;
}

// Before the mission records exist the player counts as having 0 stars, so callers need no null
// check.
int TotalStars() {
    const MissionRecords* records = ConstantData::missionRecords();
    return records ? records->GetTotalStar() : 0;
}

}  // namespace

ActivityManager& ActivityManager::instance() {
    auto& s = Slot();
    if (!s) {
        s.reset(new ActivityManager());
        s->m_prizeList = Utils::LoadXML<ActivityPrize>(FILE_PATH);
    }
    return *s;
}

// Fills the slot before instance() is called, so instance() finds a manager there and skips the
// table.
void ActivityManager::SetPrizesForTests(std::vector<ActivityPrize> rows) {
    Slot().reset(new ActivityManager());
    Slot()->m_prizeList = std::move(rows);
}

void ActivityManager::ResetForTests() { Slot().reset(); }

void ActivityManager::Start() { StoredSettings::Set(StoredKeys::StartActivity, LocalDateTime::Format(MetaClock::Now())); }

void ActivityManager::ReOpen() {
    // Exactly 0 seconds left does not restart yet. An empty prize table counts as all taken, so it
    // never restarts either.
    if (GetLeftTime() < 0 && !IsTakenAllPrize()) Start();
}

int ActivityManager::GetLeftTime() const {
    if (!StoredSettings::Has(StoredKeys::StartActivity)) return DURATION_TIME;
    const auto start = LocalDateTime::Parse(StoredSettings::Get(StoredKeys::StartActivity));
    // A start that cannot be read is no start at all: a full period, as when none is stored.
    if (!start) return DURATION_TIME;
    // For a start 3600 seconds ago this gives 172800 - 3600 = 169200. A clock set back before the
    // start gives more than a full period.
    return DURATION_TIME - static_cast<int>(MetaClock::Now() - *start);
}

std::string ActivityManager::LeftTimeText(int left) {
    if (left <= 0) return "0s";
    char buf[48];
    // Hours are not folded into days: 93784 seconds reads "26h 3m 4s" and a full period "48h 0m
    // 0s".
    std::snprintf(buf, sizeof buf, "%dh %dm %ds", left / 3600, (left % 3600) / 60, left % 60);
    return buf;
}

std::string ActivityManager::GetLeftTimeDesc() const { return LeftTimeText(GetLeftTime()); }

const ActivityPrize* ActivityManager::GetPrize(int id) const {
    for (const ActivityPrize& p : m_prizeList)
        if (p.id == id) return &p;
    return nullptr;
}

bool ActivityManager::IsTakenPrize(int id) const {
    // An unknown id counts as taken, so asking about a prize that is not in the table never
    // reports one still open.
    if (!GetPrize(id)) return true;
    return StoredSettings::Has(StoredKeys::ActivityPrize, id);
}

bool ActivityManager::CanTakePrize(int id) const {
    const ActivityPrize* p = GetPrize(id);
    // A prize without items gives nothing to take, so it never lights the badge either.
    return p && !ParseItems(p->items).empty() && TotalStars() >= p->star && !StoredSettings::Has(StoredKeys::ActivityPrize, id);
}

bool ActivityManager::HavePrize() const {
    return std::any_of(m_prizeList.begin(), m_prizeList.end(), [this](const ActivityPrize& p) { return CanTakePrize(p.id); });
}

bool ActivityManager::IsTakenAllPrize() const {
    return std::all_of(m_prizeList.begin(), m_prizeList.end(), [this](const ActivityPrize& p) { return IsTakenPrize(p.id); });
}

std::vector<PrizeItem> ActivityManager::ParseItems(const std::string& items) {
    std::vector<PrizeItem> out;
    std::stringstream ss(items);
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        if (piece.empty()) continue;
        PrizeItem p;
        const size_t sep = piece.find('_');
        // Without a separator substr(0, npos) is the whole piece, so "8_1,3" gives item 8 once and
        // item 3 with count 0. A piece whose id does not parse is dropped.
        if (!Utils::GetValue(piece.substr(0, sep), p.itemId)) continue;
        // The npos test must come first: npos + 1 wraps to 0, and the id itself would then be read
        // as the count.
        if (sep == std::string::npos || !Utils::GetValue(piece.substr(sep + 1), p.count)) p.count = 0;
        out.push_back(p);
    }
    return out;
}

void ActivityManager::TakePrize(int id) {
    if (!CanTakePrize(id)) return;
    const ActivityPrize* p = GetPrize(id);
    const std::vector<PrizeItem> pieces = ParseItems(p->items);
    if (pieces.empty()) return;
    // Marked first: a grant that fails (an unknown item) must not leave the prize to be taken again.
    StoredSettings::Set(StoredKeys::ActivityPrize, id, 1);
    for (const PrizeItem& piece : pieces) ItemMgr::instance().AddItem(piece.itemId, piece.count);
    // Every prize also brings the commemorative cue (a kept kind: a second one only adds to its count).
    ItemMgr::instance().AddItem(CUE_ITEM_ID, 1);
    // Raised last, so a listener that asks HavePrize already sees this prize as taken.
    onPrizeTaken.Invoke();
}

float ActivityManager::GetStarPercent() const { return StarPercentFor(TotalStars()); }

// Interpolates linearly between the last node reached and the next one. With nodes at 10 stars
// (0.2) and 20 stars (0.5), 15 stars give t = 0.5 and a fill of 0.35. Below the first node the
// line starts from 0 stars and 0 fill. Rows must be in ascending star order, since k is the last
// row whose threshold is met.
float ActivityManager::StarPercentFor(int stars) const {
    const int n = static_cast<int>(m_prizeList.size());
    if (n == 0) return 0.0f;
    int k = -1;
    for (int i = 0; i < n; ++i)
        if (m_prizeList[i].star <= stars) k = i;
    // Past the last node there is no k + 1 to read, so the fill stays at that node's percent.
    if (k == n - 1) return m_prizeList[k].percent;
    const float p0 = k < 0 ? 0.0f : m_prizeList[k].percent;
    const int s0 = k < 0 ? 0 : m_prizeList[k].star;
    const float p1 = m_prizeList[k + 1].percent;
    const int s1 = m_prizeList[k + 1].star;
    const float t = s1 == s0 ? 1.0f : std::clamp(static_cast<float>(stars - s0) / static_cast<float>(s1 - s0), 0.0f, 1.0f);
    return p0 + (p1 - p0) * t;
}

}  // namespace game
