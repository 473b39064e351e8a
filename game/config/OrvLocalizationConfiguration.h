#pragma once
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "engine/core/WorldLocal.h"
#include "game/config/OrvConfigurationReader.h"
#include "game/core/GameTypes.h"

namespace game {

// The localization table: one text per id and language. Each world's live instance survives scene
// changes; texts are fetched anywhere through the static GetValue.
class OrvLocalizationConfiguration : public OrvConfigurationReader {
public:
    static constexpr const char* TABLE_PATH = "Tables/Localization";

    // Reads the shipped table.
    OrvLocalizationConfiguration();
    // Reads the given document instead (tests, tools).
    explicit OrvLocalizationConfiguration(std::string textAsset);

    static OrvLocalizationConfiguration* Instance() { return m_Instance; }

    // The text of `id` in the game's language; empty without a live instance, for an unknown id,
    // or when the row has no cell for the language.
    static std::string GetValue(int id);
    // GetValue with "{0}", "{1}" ... filled in.
    static std::string GetFormatValue(int id, std::initializer_list<std::string> args);

    // The column GetValue reads: ConstantData::GameLanguage.
    static const char* LanguageName(GLanguage language);

    // Fills the table from m_TextAsset. Throws ConfigTableError; rows read before stay.
    virtual void ParseTextAsset();
    // Reads another document in place of the current one.
    void Reload(const std::string& textAsset);

    // The text of `id` in `language`, or nothing.
    const std::string* Find(int id, GLanguage language) const;
    const std::unordered_map<int, RowMap>& dicTable() const { return m_DicTable; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    std::string m_TextAsset;

private:
    bool m_loadShipped = false;
    std::unordered_map<int, RowMap> m_DicTable;
    static inline engine::WorldLocal<engine::Handle<OrvLocalizationConfiguration>> m_Instance;  // the current world's
};

}  // namespace game
