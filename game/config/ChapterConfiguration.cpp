/*
 * Reads the chapter table into a map sorted by chapter number, which chapterDictionary exposes
 * without copying.
 */
#include "game/config/ChapterConfiguration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

const std::map<int, ChapterInfo>& ChapterConfiguration::chapterDictionary() {
    static const std::map<int, ChapterInfo> none;
    // The reference points into the live instance, so it must not be kept beyond that instance's
    // life.
    return instance() ? instance()->mChapterDictionary : none;
}

void ChapterConfiguration::Read() {
    RowTable rows;
    ParseData(table, rows);
    for (const auto& [id, row] : rows) {
        ChapterInfo info;
        info.chapter = ParseTableValueToInt(Column(row, "ID"));
        info.name = ParseTableValueToString(Column(row, "Name"));
        info.imageName = ParseTableValueToString(Column(row, "ImageName"));
        info.titleName = ParseTableValueToString(Column(row, "TitleName"));
        // emplace leaves the first row in place and reports false for a repeated number.
        if (!mChapterDictionary.emplace(info.chapter, info).second)
            throw ConfigTableError("chapter " + std::to_string(info.chapter) + " is listed twice");
    }
}

}  // namespace game
