#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's settings and progress: integers, floats and strings under string keys, kept in
// SQLite. Changes live in memory until Save, which commits them in one transaction; a saved
// value survives the process being killed at any moment. A commit is a write into the WAL (the
// operating system holds it from then on) without waiting for the disk, and the WAL is folded
// back into the database by a thread of the store's own, so no Save waits for the disk; only a
// power cut can take back the last commits, never a crash.
class KeyValueStore {
public:
    // Opens (or creates) the store at `file`. A corrupt or unreadable file is moved aside to
    // "<file>.corrupt-<time>" and an empty store is started in its place.
    explicit KeyValueStore(const std::string& file);
    ~KeyValueStore();

    // The game's store: <data folder>/prefs.sqlite, opened on first use.
    static KeyValueStore& Instance();
    // Closes the shared store so the next Instance() opens the current data folder again.
    static void ResetInstance();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every change since the last Save. False (and a log line) when the disk refused.
    bool Save();

    const std::string& file() const { return m_file; }
    // Checkpoints the background thread has finished (tests).
    int checkpointsDone() const;
    // Where a corrupt file was moved at open, or empty.
    const std::string& movedAsideTo() const { return m_movedAside; }

private:
    using Value = std::variant<int, float, std::string>;
    class Checkpointer;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
    bool Open();
    bool Prepare();
    bool LoadAll();
    void Close();
    void MoveAside(const std::string& why);

    std::string m_file;
    std::string m_movedAside;
    sqlite3* m_db = nullptr;
    // Prepared once: a Save of one changed value is then four steps and no parsing.
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_del = nullptr;
    std::unique_ptr<Checkpointer> m_checkpointer;
    std::map<std::string, Value> m_values;
    std::map<std::string, bool> m_dirty;  // key -> true when set, false when deleted
    bool m_clearAll = false;
};

}  // namespace engine
