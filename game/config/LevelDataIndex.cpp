/*
 * Keeps a list of mission levels ordered by chapter and then level, and answers questions about
 * neighbours, chapters and positions from their "chapter-level" names. Load reads an index asset
 * and feeds each level it can load to Add, which keeps the list free of nulls, unreadable names
 * and repeated names; the lookups rely on that. SplitName is the shared parser behind the name
 * functions. Traces are a separate list that remembers a level per chapter.
 */
#include "game/config/LevelDataIndex.h"

#include <algorithm>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Resources.h"
#include "game/config/Utils.h"

namespace game {

// The outputs count only when this returns true; chapter may already be set when the level part
// fails.
bool LevelDataIndex::SplitName(const std::string& name, int& chapter, int& level) {
    const std::vector<std::string> parts = Utils::Split(name, "-");
    return parts.size() == 2 && Utils::TryParseInt(parts[0], chapter) && Utils::TryParseInt(parts[1], level);
}

std::shared_ptr<LevelDataIndex> LevelDataIndex::Shipped() {
    // Loaded on the first call and then shared, so a level added through one caller is seen by the
    // others.
    static std::shared_ptr<LevelDataIndex> index = Load(INDEX_PATH);
    return index;
}

// The result is never null: a missing or malformed index gives an empty one, and entries that
// cannot be loaded are skipped.
std::shared_ptr<LevelDataIndex> LevelDataIndex::Load(const std::string& path) {
    auto index = std::make_shared<LevelDataIndex>();
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return index;
    const std::optional<engine::Json> j = engine::ParseJson(*text);
    if (!j || !j->contains("m_Indexes") || !(*j)["m_Indexes"].is_array()) {
        engine::LoggerHelper::Error("level index " + path + " has no list m_Indexes", false);
        return index;
    }
    const std::string folder = Utils::GetDirectoryName(path);
    for (const auto& entry : (*j)["m_Indexes"]) {
        if (!entry.is_string()) continue;
        // Entries are relative to the index's own folder: folder "Levels" and entry "3-12" give
        // "Levels/3-12".
        const std::string levelPath = (folder.empty() ? "" : folder + "/") + entry.get<std::string>();
        if (std::shared_ptr<LevelData> level = LevelData::Load(levelPath)) index->Add(std::move(level));
    }
    return index;
}

std::shared_ptr<LevelData> LevelDataIndex::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_Indexes[static_cast<size_t>(index)];
}

std::shared_ptr<LevelData> LevelDataIndex::Item(const std::string& name) const {
    for (const auto& l : m_Indexes)
        if (l->FileName == name) return l;
    return nullptr;
}

void LevelDataIndex::Add(std::shared_ptr<LevelData> level) {
    if (!level) return;
    int chapter = 0, number = 0;
    // The sort needs every listed name to compare; a bad one would poison the whole order.
    if (!SplitName(level->FileName, chapter, number)) {
        engine::LoggerHelper::Error("level name \"" + level->FileName + "\" is not chapter-level; not listed", false);
        return;
    }
    // The first level with a given name wins; a later one is dropped without a message.
    if (Item(level->FileName)) return;
    m_Indexes.push_back(std::move(level));
    // Sorting happens only here, so changing a listed level's FileName afterwards would leave the
    // list out of order.
    std::stable_sort(m_Indexes.begin(), m_Indexes.end(),
                     [](const auto& a, const auto& b) { return Comp(*a, *b) < 0; });
}

// The last level has no successor and gives null, while a level that is not listed gives the first
// one. Levels are matched by FileName, not by address.
std::shared_ptr<LevelData> LevelDataIndex::Next(const LevelData& level) const {
    if (m_Indexes.empty()) return nullptr;
    for (size_t i = 0; i < m_Indexes.size(); ++i)
        if (*m_Indexes[i] == level) return i + 1 < m_Indexes.size() ? m_Indexes[i + 1] : nullptr;
    return m_Indexes.front();
}

// Compares the parts as numbers, so "3-2" comes before "3-12", which a text comparison would
// reverse. An unreadable name gives 0, the same as equal.
int LevelDataIndex::Comp(const std::string& l, const std::string& r) {
    int lc = 0, ll = 0, rc = 0, rl = 0;
    if (!SplitName(l, lc, ll) || !SplitName(r, rc, rl)) {
        engine::LoggerHelper::Error("Occur error . left name : " + l + " , right name : " + r, false);
        return 0;
    }
    if (lc != rc) return lc < rc ? -1 : 1;
    if (ll != rl) return ll < rl ? -1 : 1;
    return 0;
}

int LevelDataIndex::GetChapter(const std::string& name) {
    int chapter = 0, level = 0;
    if (!SplitName(name, chapter, level)) {
        engine::LoggerHelper::Error("level name \"" + name + "\" is not chapter-level", false);
        return 0;
    }
    return chapter;
}

int LevelDataIndex::GetLevel(const std::string& name) {
    int chapter = 0, level = 0;
    if (!SplitName(name, chapter, level)) {
        engine::LoggerHelper::Error("level name \"" + name + "\" is not chapter-level", false);
        return 0;
    }
    return level;
}

int LevelDataIndex::GetIndex(const std::string& name) {
    int chapter = 0, level = 0;
    // A name without a dash gives -1 quietly; one with a dash that still cannot be read is also
    // logged.
    if (name.find('-') == std::string::npos) return -1;
    if (!SplitName(name, chapter, level)) {
        engine::LoggerHelper::Error("level name \"" + name + "\" is not chapter-level", false);
        return -1;
    }
    // Counts from 1: "1-5" gives 5, and "2-1" gives LevelsPerChapter + 1. It is computed from the
    // name alone, so it is not the zero-based position that Item(int) takes.
    return (chapter - 1) * LevelsPerChapter + level;
}

// Keeps the list's order, so the levels come out ascending, and shares them with the index instead
// of copying.
std::vector<std::shared_ptr<LevelData>> LevelDataIndex::DumpLevelDatasWithChapter(int chapter) const {
    std::vector<std::shared_ptr<LevelData>> out;
    int c = 0, l = 0;
    for (const auto& level : m_Indexes)
        if (SplitName(level->FileName, c, l) && c == chapter) out.push_back(level);
    return out;
}

void LevelDataIndex::TracingLevel(const std::string& name) {
    int chapter = 0, level = 0;
    if (!SplitName(name, chapter, level)) {
        engine::LoggerHelper::Error("level name \"" + name + "\" is not chapter-level; no trace", false);
        return;
    }
    const LevelTrace trace{chapter, level};
    auto it = std::find(m_LevelTraces.begin(), m_LevelTraces.end(), trace);
    // LevelTrace's own equality decides whether an entry is overwritten or a new one is added.
    if (it != m_LevelTraces.end()) *it = trace;
    else m_LevelTraces.push_back(trace);
}

int LevelDataIndex::GetLevelTraceInt(int chapter) const {
    for (const LevelTrace& t : m_LevelTraces)
        if (t.chapter == chapter) return t.level;
    // A chapter without a trace starts at level 1.
    return 1;
}

}  // namespace game
