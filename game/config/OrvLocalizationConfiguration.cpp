/*
 * Loads the text table into a map by integer id and answers lookups by id and language. Awake
 * makes the first component the world's instance, then parses either the shipped asset or the text
 * given to the constructor; Reload swaps in another document later. GetValue goes through that
 * instance and the current game language, so before Awake has run it yields an empty string. Row
 * parsing is separate from the base class's ParseData and differs in how it treats missing cells,
 * repeated columns and ids.
 */
#include "game/config/OrvLocalizationConfiguration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"

namespace game {

OrvLocalizationConfiguration::OrvLocalizationConfiguration() : m_loadShipped(true) {}
OrvLocalizationConfiguration::OrvLocalizationConfiguration(std::string textAsset) : m_TextAsset(std::move(textAsset)) {}

const char* OrvLocalizationConfiguration::LanguageName(GLanguage language) {
    switch (language) {
        case GLanguage::zhCN: return "zhCN";
        case GLanguage::zhTW: return "zhTW";
        case GLanguage::ruRU: return "ruRU";
        case GLanguage::enUS: return "enUS";
        case GLanguage::enGB: return "enGB";
    }
    // Reached only by a value outside the listed languages.
    return "zhCN";
}

void OrvLocalizationConfiguration::Awake() {
    // A later duplicate destroys itself before it loads anything, so the table already in use
    // stays in place.
    if (m_Instance && m_Instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (m_loadShipped) m_TextAsset = LoadTableAsset(TABLE_PATH);
    ReadGuarded(TABLE_PATH, [this] { ParseTextAsset(); });
}

void OrvLocalizationConfiguration::OnDestroy() {
    // A destroyed duplicate also gets here, so the instance is cleared only by the component that
    // holds the role.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void OrvLocalizationConfiguration::OnApplicationQuit() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void OrvLocalizationConfiguration::Reload(const std::string& textAsset) {
    m_TextAsset = textAsset;
    // Old rows must go first, or ids present in both documents would be rejected as listed twice.
    // If the new document fails, the old texts are gone and only the rows read before the failure
    // remain.
    m_DicTable.clear();
    ReadGuarded("localization", [this] { ParseTextAsset(); });
}

void OrvLocalizationConfiguration::ParseTextAsset() {
    const std::vector<SpreadsheetDocument::Row> rows = SpreadsheetDocument::ReadRows(m_TextAsset);
    if (rows.size() < 3) return;
    std::vector<std::string> names;
    for (size_t i = 0; i < rows[0].size(); ++i) {
        if (!rows[0][i].hasData) throw ConfigTableError("header cell " + std::to_string(i + 1) + " has no data");
        names.push_back(Utils::Trim(rows[0][i].data));
    }
    const int columns = static_cast<int>(names.size());
    static const std::string zero = "0";
    for (size_t r = 2; r < rows.size(); ++r) {
        const SpreadsheetDocument::Row& cells = rows[r];
        RowMap row;
        // With columns ID, zhCN, enUS and only the cells "5" and "Hi", enUS gets no entry, so Find
        // returns null and GetValue gives an empty string. An enUS cell that is present but empty
        // would instead be stored, and returned, as "0".
        size_t next = 0;
        // Unlike the typed tables, cells that run out leave their columns absent.
        for (int c = 0; c < columns && next < cells.size();) {
            const SpreadsheetDocument::Cell& cell = cells[next++];
            const int p = cell.index ? *cell.index - 1 : c;
            if (p < 0 || p >= columns) {
                for (int k = c; k < columns; ++k) row[names[k]] = zero;
                break;
            }
            for (int k = c; k < p; ++k) row[names[k]] = zero;
            // Assignment means that a repeated column name keeps its last value; nothing is joined
            // with "&&" here.
            row[names[p]] = cell.hasData && !cell.data.empty() ? cell.data : zero;
            c = p + 1;
        }
        // The id must parse as an integer, and a row with id 0 is kept like any other.
        const int id = ParseTableValueToInt(Column(row, "ID"));
        if (!m_DicTable.emplace(id, std::move(row)).second)
            throw ConfigTableError("the text id " + std::to_string(id) + " is listed twice");
    }
}

// The pointer leads into the stored row, so it is no longer valid after Reload.
const std::string* OrvLocalizationConfiguration::Find(int id, GLanguage language) const {
    auto row = m_DicTable.find(id);
    if (row == m_DicTable.end()) return nullptr;
    auto cell = row->second.find(LanguageName(language));
    return cell == row->second.end() ? nullptr : &cell->second;
}

std::string OrvLocalizationConfiguration::GetValue(int id) {
    if (!m_Instance) return "";
    const std::string* text = m_Instance->Find(id, ConstantData::GameLanguage);
    return text ? *text : std::string();
}

std::string OrvLocalizationConfiguration::GetFormatValue(int id, std::initializer_list<std::string> args) {
    return Utils::Format(GetValue(id), args);
}

}  // namespace game
