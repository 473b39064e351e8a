#include "game/config/ChapterConfiguration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

ChapterConfiguration::ChapterConfiguration() : m_loadShipped(true) {}
ChapterConfiguration::ChapterConfiguration(std::string text) : table(std::move(text)) {}

const std::map<int, ChapterInfo>& ChapterConfiguration::chapterDictionary() {
    static const std::map<int, ChapterInfo> none;
    return s_instance ? s_instance->mChapterDictionary : none;
}

void ChapterConfiguration::Awake() {
    if (s_instance && s_instance != this) {
        engine::Destroy(this);
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (m_loadShipped) table = LoadTableAsset(TABLE_PATH);
    ReadGuarded(TABLE_PATH, [this] { Read(); });
}

void ChapterConfiguration::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void ChapterConfiguration::OnApplicationQuit() {
    if (s_instance == this) s_instance = nullptr;
}

void ChapterConfiguration::Reload(const std::string& text) {
    table = text;
    mChapterDictionary.clear();
    ReadGuarded("chapter table", [this] { Read(); });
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
        if (!mChapterDictionary.emplace(info.chapter, info).second)
            throw ConfigTableError("chapter " + std::to_string(info.chapter) + " is listed twice");
    }
}

}  // namespace game
