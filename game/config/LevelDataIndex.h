#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/LevelData.h"

namespace game {

// Every mission level, kept sorted by chapter and then level number, and per chapter the last
// level the player entered (for the level grid; not stored).
class LevelDataIndex {
public:
    static constexpr const char* INDEX_PATH = "Levels/PoolLevelDataIndex.asset";
    static constexpr int LevelsPerChapter = 20;

    struct LevelTrace {
        int chapter = 0;
        int level = 0;
        bool operator==(const LevelTrace& o) const { return chapter == o.chapter; }
    };

    // The level being played or about to be played.
    static inline std::shared_ptr<LevelData> CurrentLevel;

    // The shipped index, read on first use and kept for the run.
    static std::shared_ptr<LevelDataIndex> Shipped();
    // The index asset at `path` and every level it lists (levels that fail to load are logged and
    // left out). An empty index when the asset is missing or unreadable.
    static std::shared_ptr<LevelDataIndex> Load(const std::string& path = INDEX_PATH);

    int Count() const { return static_cast<int>(m_Indexes.size()); }
    std::shared_ptr<LevelData> Item(int index) const;
    std::shared_ptr<LevelData> Item(const std::string& name) const;
    // Ignored for a name already listed; a name that is not "chapter-level" is refused and logged.
    void Add(std::shared_ptr<LevelData> level);
    void Clear() { m_Indexes.clear(); }
    // The level after `level`; nothing after the last; the first when `level` is not listed.
    std::shared_ptr<LevelData> Next(const LevelData& level) const;

    // -1, 0 or 1 by chapter, then level, numerically. A name that is not "chapter-level" logs
    // "Occur error . left name : ..." and compares as 0.
    static int Comp(const std::string& l, const std::string& r);
    static int Comp(const LevelData& l, const LevelData& r) { return Comp(l.FileName, r.FileName); }
    // The numbers of a "chapter-level" name; 0 (and a log line) for any other name.
    static int GetChapter(const std::string& name);
    static int GetLevel(const std::string& name);
    // The running number over all chapters, (chapter - 1) * 20 + level; -1 without a "-".
    static int GetIndex(const std::string& name);

    std::vector<std::shared_ptr<LevelData>> DumpLevelDatasWithChapter(int chapter) const;

    void TracingLevel(const std::string& name);
    // The traced level of the chapter, or 1.
    int GetLevelTraceInt(int chapter) const;
    void ClearLevelTraceData() { m_LevelTraces.clear(); }

    const std::vector<std::shared_ptr<LevelData>>& levels() const { return m_Indexes; }

private:
    static bool SplitName(const std::string& name, int& chapter, int& level);

    std::vector<std::shared_ptr<LevelData>> m_Indexes;
    std::vector<LevelTrace> m_LevelTraces;
};

}  // namespace game
