#pragma once
#include <map>
#include <string>
#include <utility>

#include "game/config/ChapterInfo.h"
#include "game/config/SingleTableReader.h"

namespace game {

// The chapter table, read once per run by the live instance.
class ChapterConfiguration : public SingleTableReader<ChapterConfiguration> {
public:
    static constexpr const char* TABLE_PATH = "Tables/Chapter";
    static constexpr const char* TABLE_LABEL = "chapter table";

    ChapterConfiguration() = default;
    explicit ChapterConfiguration(std::string text) : SingleTableReader(std::move(text)) {}

    // Chapters by number; empty without a live instance.
    static const std::map<int, ChapterInfo>& chapterDictionary();

    // Fills the map from `table`. Throws ConfigTableError; chapters converted before stay.
    void Read();
    void ClearTable() { mChapterDictionary.clear(); }

private:
    std::map<int, ChapterInfo> mChapterDictionary;
};

}  // namespace game
