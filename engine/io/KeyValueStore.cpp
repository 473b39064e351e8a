#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::unique_ptr<KeyValueStore> g_instance;

enum Kind { KIND_INT = 0, KIND_FLOAT = 1, KIND_STRING = 2 };

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        LoggerHelper::Error(std::string("settings store: ") + (err ? err : "error") + " in " + sql, false);
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

KeyValueStore::KeyValueStore(const std::string& file) : m_file(file) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    if (!Open() || !LoadAll()) {
        Close();
        MoveAside("unreadable");
        if (!Open() || !LoadAll()) {
            LoggerHelper::Error("settings store could not be created at " + m_file + "; keeping values in memory only",
                                false);
            Close();
        }
    }
}

KeyValueStore::~KeyValueStore() { Close(); }

KeyValueStore& KeyValueStore::Instance() {
    if (!g_instance) g_instance = std::make_unique<KeyValueStore>(Paths::PersistentDataPath() + "/prefs.sqlite");
    return *g_instance;
}

void KeyValueStore::ResetInstance() { g_instance.reset(); }

bool KeyValueStore::Open() {
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        LoggerHelper::Error("settings store: cannot open " + m_file + ": " + sqlite3_errmsg(m_db), false);
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    return Exec(m_db, "PRAGMA journal_mode=WAL") && Exec(m_db, "PRAGMA synchronous=FULL") &&
           Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
}

bool KeyValueStore::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) ?: "") == "ok";
    sqlite3_finalize(st);
    if (!ok) {
        LoggerHelper::Error("settings store failed its integrity check: " + m_file, false);
        return false;
    }
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    m_values.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        switch (sqlite3_column_int(st, 1)) {
            case KIND_INT: m_values[k] = sqlite3_column_int(st, 2); break;
            case KIND_FLOAT: m_values[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            default: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                m_values[k] = std::string(v ? v : "");
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void KeyValueStore::Close() {
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void KeyValueStore::MoveAside(const std::string& why) {
    char stamp[32];
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string target = m_file + ".corrupt-" + stamp;
    std::error_code ec;
    fs::rename(m_file, target, ec);
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ec2;
        if (fs::exists(m_file + side, ec2)) fs::rename(m_file + side, target + side, ec2);
    }
    if (!ec) m_movedAside = target;
    m_values.clear();
    LoggerHelper::Error("settings store " + m_file + " was " + why + "; moved aside to " + target +
                            " and started empty",
                        false);
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void KeyValueStore::SetInt(const std::string& key, int v) {
    m_values[key] = v;
    m_dirty[key] = true;
}
void KeyValueStore::SetFloat(const std::string& key, float v) {
    m_values[key] = v;
    m_dirty[key] = true;
}
void KeyValueStore::SetString(const std::string& key, const std::string& v) {
    m_values[key] = v;
    m_dirty[key] = true;
}
bool KeyValueStore::HasKey(const std::string& key) const { return m_values.count(key) != 0; }
void KeyValueStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
    m_dirty[key] = false;
}
void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
}

bool KeyValueStore::Save() {
    if (!m_db) return false;
    if (m_dirty.empty() && !m_clearAll) return true;
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (m_clearAll) ok = Exec(m_db, "DELETE FROM prefs");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &put,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = it->first;
        auto vit = m_values.find(key);
        if (!it->second || vit == m_values.end()) {
            sqlite3_reset(del);
            sqlite3_bind_text(del, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(del) == SQLITE_DONE;
            continue;
        }
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const Value& v = vit->second;
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(put, 2, KIND_INT);
            sqlite3_bind_int(put, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(put, 2, KIND_FLOAT);
            sqlite3_bind_double(put, 3, *f);
        } else {
            sqlite3_bind_int(put, 2, KIND_STRING);
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(put, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && Exec(m_db, "COMMIT")) {
        m_dirty.clear();
        m_clearAll = false;
        return true;
    }
    LoggerHelper::Error(std::string("settings store: save failed: ") + sqlite3_errmsg(m_db), false);
    Exec(m_db, "ROLLBACK");
    return false;
}

}  // namespace engine
