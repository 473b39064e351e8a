#pragma once
#include <map>
#include <string>

#include "game/config/ChapterInfo.h"
#include "game/config/OrvConfigurationReader.h"

namespace game {

// The chapter table, read once per run by the live instance.
class ChapterConfiguration : public OrvConfigurationReader {
public:
    static constexpr const char* TABLE_PATH = "Tables/Chapter";

    ChapterConfiguration();
    explicit ChapterConfiguration(std::string table);

    static ChapterConfiguration* instance() { return s_instance; }
    // Chapters by number; empty without a live instance.
    static const std::map<int, ChapterInfo>& chapterDictionary();

    // Fills the map from `table`. Throws ConfigTableError; chapters converted before stay.
    void Read();
    void Reload(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    std::string table;

private:
    bool m_loadShipped = false;
    std::map<int, ChapterInfo> mChapterDictionary;
    static inline ChapterConfiguration* s_instance = nullptr;
};

}  // namespace game
