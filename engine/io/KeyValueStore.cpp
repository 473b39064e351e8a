/*
 * Keeps the settings in a map that is loaded in full when the store opens; getters read that map,
 * while setters and deletes change it and note the key as dirty. Save replays the dirty keys into
 * SQLite in one transaction and forgets them once the commit succeeds. A commit also runs a WAL
 * hook which, when the log is long enough, wakes a background thread that checkpoints through its
 * own connection. A file that cannot be opened or loaded is renamed and replaced by a new one; if
 * that fails too, the map works on without a database.
 */
#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::unique_ptr<KeyValueStore> g_instance;

// These numbers are written to the kind column, so changing one would misread rows that are
// already saved.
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
// WAL pages after which the log is folded back into the database (SQLite's own default), and the
// length at which a save folds it back itself because the background could not keep up (a burst
// of saves): the log then starts again from its beginning, so it never grows without bound.
constexpr int kCheckpointPages = 1000;
constexpr int kInlineCheckpointPages = 2000;
}  // namespace

// Folds the WAL back into the database on a connection of its own, so that the disk syncs of a
// checkpoint never hold up a Save. A passive checkpoint takes no writer lock: saves go on while it
// runs, and a process killed in the middle of one loses nothing (the WAL stays the truth).
class KeyValueStore::Checkpointer {
public:
    explicit Checkpointer(std::string file) : m_file(std::move(file)) {}
    ~Checkpointer() {
        {
            // Set under the mutex so the thread cannot miss the wake-up between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        // The thread exists only after a first Request. Joining waits for a checkpoint that is
        // still running.
        if (m_thread.joinable()) m_thread.join();
    }
    // Requests merge, because the pending mark is a flag and not a count: three requests during
    // one running checkpoint lead to one more run.
    void Request() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending = true;
            if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_one();
    }
    int done() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_done;
    }

private:
    void Run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            LoggerHelper::Error("settings store: the checkpoint connection cannot open " + m_file, false);
            // SQLite usually hands back a handle even when opening fails, and it must still be
            // closed. With db null the loop goes on answering requests but skips the checkpoint.
            sqlite3_close_v2(db);
            db = nullptr;
        }
        // A connection knows the file is in WAL mode only once it has read it; until then a
        // checkpoint through it does nothing.
        if (db && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            LoggerHelper::Error("settings store: the checkpoint connection cannot read " + m_file, false);
            sqlite3_close_v2(db);
            db = nullptr;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_pending || m_stop; });
            // Stop wins over a pending request, so shutdown does not begin another checkpoint
            // here; the committed pages are still in the WAL.
            if (m_stop) break;
            // Cleared before unlocking, so a request that arrives during the checkpoint sets it
            // again and gets a run of its own.
            m_pending = false;
            // The mutex is released during the disk work so that Request, called from inside a
            // commit, does not wait for it.
            lock.unlock();
            if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
            ++m_done;
        }
        lock.unlock();
        if (db) sqlite3_close_v2(db);
    }

    std::string m_file;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_stop = false;
    int m_done = 0;
};

// SQLite calls this after a commit in WAL mode, on the committing thread, with the log's current
// length in pages. Any result but SQLITE_OK would make the commit statement report an error.
int KeyValueStore::OnWalCommit(void* self, sqlite3* db, const char*, int pages) {
    auto* store = static_cast<KeyValueStore*>(self);
    // A commit that leaves 999 pages does nothing, 1500 pages wakes the background thread, and
    // 2000 or more checkpoints right here, inside the Save.
    if (pages >= kInlineCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (pages >= kCheckpointPages) {
        if (!store->m_checkpointer) store->m_checkpointer = std::make_unique<Checkpointer>(store->m_file);
        store->m_checkpointer->Request();
    }
    return SQLITE_OK;
}

int KeyValueStore::checkpointsDone() const { return m_checkpointer ? m_checkpointer->done() : 0; }

// Tries the existing file first, then a new one after moving the old one aside. An error from
// creating the folder is not examined here, because it shows up as a failing Open.
KeyValueStore::KeyValueStore(const std::string& file) : m_file(file) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    if (!Open() || !LoadAll()) {
        // The handle and prepared statements belong to the old file, so they are released before
        // it is renamed.
        Close();
        MoveAside("unreadable");
        if (!Open() || !LoadAll()) {
            LoggerHelper::Error("settings store could not be created at " + m_file + "; keeping values in memory only",
                                false);
            // A null m_db marks the memory-only state: getters and setters go on working and Save
            // returns false.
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
    // Waits up to two seconds for a lock held by another connection before reporting the database
    // as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with NORMAL: a commit is complete once it is in the log file, so a killed process loses
    // nothing committed; the disk is synced at checkpoints rather than on every commit.
    return Exec(m_db, "PRAGMA journal_mode=WAL") && Exec(m_db, "PRAGMA synchronous=NORMAL") &&
           Exec(m_db, "PRAGMA journal_size_limit=8388608") &&
           Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)") &&
           Prepare() && (sqlite3_wal_hook(m_db, &KeyValueStore::OnWalCommit, this), true);
}

bool KeyValueStore::Prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK) return true;
        LoggerHelper::Error(std::string("settings store: ") + sqlite3_errmsg(m_db) + " in " + sql, false);
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so a busy database makes Save fail before it
    // has changed any row.
    return prep("BEGIN IMMEDIATE", &m_begin) && prep("COMMIT", &m_commit) && prep("ROLLBACK", &m_rollback) &&
           prep("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", &m_put) &&
           prep("DELETE FROM prefs WHERE key = ?", &m_del);
}

// Checks the file, then replaces the map with the table's contents. False makes the constructor
// treat the file as unreadable. The check yields a single row reading "ok" for a sound database
// and descriptions of the damage otherwise.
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
        // SQLite allows NULL in a TEXT primary key, so such a row can exist; it is skipped.
        if (!k) continue;
        switch (sqlite3_column_int(st, 1)) {
            case KIND_INT: m_values[k] = sqlite3_column_int(st, 2); break;
            case KIND_FLOAT: m_values[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            // Any kind other than integer or float is read as text, and a NULL value becomes an
            // empty string.
            default: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                m_values[k] = std::string(v ? v : "");
            }
        }
    }
    sqlite3_finalize(st);
    // The loop ends on a read error as well as at the last row; only SQLITE_DONE means that every
    // row was seen.
    return rc == SQLITE_DONE;
}

// Can be called repeatedly and on a half-opened store: finalizing a null statement does nothing,
// and each pointer is nulled after release.
void KeyValueStore::Close() {
    m_checkpointer.reset();  // its thread ends before the database closes
    for (sqlite3_stmt** st : {&m_begin, &m_commit, &m_rollback, &m_put, &m_del}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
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
    // The log and shared-memory files take the same new name, otherwise SQLite would find the old
    // log beside the new database.
    for (const char* side : {"-wal", "-shm"}) {
        // A separate error code keeps a failed side file from hiding the result of the main
        // rename, which decides whether m_movedAside is set.
        std::error_code ec2;
        if (fs::exists(m_file + side, ec2)) fs::rename(m_file + side, target + side, ec2);
    }
    if (!ec) m_movedAside = target;
    m_values.clear();
    LoggerHelper::Error("settings store " + m_file + " was " + why + "; moved aside to " + target +
                            " and started empty",
                        false);
}

// The getters do not convert between types. After SetFloat("volume", 1), GetInt("volume", 7) finds
// the key but returns 7.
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

// Setting a key replaces its old value whatever type that had, and the dirty mark of true tells
// Save to write the row.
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
// The false mark makes Save delete the row. Setting the key again before then turns the mark back
// to true, so just the last change counts.
void KeyValueStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
    m_dirty[key] = false;
}
// Earlier marks can go because the whole table will be emptied. Keys set afterwards are marked
// anew: DeleteAll, SetInt("a", 1) and Save leave a table holding only "a".
void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
}

namespace {
// Runs a prepared statement to its end and readies it for the next run.
bool StepDone(sqlite3_stmt* st) {
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    // Reset after a failure too, since a statement left in the middle of a run could hold its
    // locks. The bound values survive a reset, so Save clears them itself.
    sqlite3_reset(st);
    return done;
}
}  // namespace

// Writes all pending changes or none. On failure the dirty marks and m_clearAll stay as they were,
// so a later Save tries the same changes again.
bool KeyValueStore::Save() {
    if (!m_db) return false;
    if (m_dirty.empty() && !m_clearAll) return true;
    if (!StepDone(m_begin)) {
        LoggerHelper::Error(std::string("settings store: cannot begin a save: ") + sqlite3_errmsg(m_db), false);
        return false;
    }
    bool ok = true;
    // Must come before the rows are written, or it would remove values set after DeleteAll.
    if (m_clearAll) ok = Exec(m_db, "DELETE FROM prefs");
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = it->first;
        auto vit = m_values.find(key);
        if (!it->second || vit == m_values.end()) {
            // SQLITE_STATIC means SQLite keeps the pointer without copying. The key lives in
            // m_dirty, which does not change during the loop, and the binding is cleared after the
            // step.
            sqlite3_bind_text(m_del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = StepDone(m_del);
            sqlite3_clear_bindings(m_del);
            continue;
        }
        sqlite3_bind_text(m_put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& v = vit->second;
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(m_put, 2, KIND_INT);
            sqlite3_bind_int(m_put, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(m_put, 2, KIND_FLOAT);
            // Widening a finite float to double is exact, so the cast back in LoadAll gives the
            // same value.
            sqlite3_bind_double(m_put, 3, *f);
        } else {
            sqlite3_bind_int(m_put, 2, KIND_STRING);
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(m_put, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = StepDone(m_put);
        sqlite3_clear_bindings(m_put);
    }
    if (ok && StepDone(m_commit)) {
        m_dirty.clear();
        m_clearAll = false;
        return true;
    }
    // Logged before the rollback, which would replace the connection's error message with its own
    // result.
    LoggerHelper::Error(std::string("settings store: save failed: ") + sqlite3_errmsg(m_db), false);
    StepDone(m_rollback);
    return false;
}

}  // namespace engine
