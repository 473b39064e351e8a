#pragma once
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/config/OrvConfigurationReader.h"

namespace game {

// A spreadsheet table read once per run by its one live instance, kept across scene changes.
// `Derived` gives TABLE_PATH, TABLE_LABEL (for log lines), Read() (throws ConfigTableError, rows
// read before stay) and ClearTable().
template <class Derived>
class SingleTableReader : public OrvConfigurationReader {
public:
    static Derived* instance() { return s_instance; }

    // The table's text: the shipped asset, or what the constructor or Reload was given.
    std::string table;

    void Reload(const std::string& text) {
        table = text;
        self().ClearTable();
        ReadGuarded(Derived::TABLE_LABEL, [this] { self().Read(); });
    }

    void Awake() override {
        if (s_instance && s_instance != this) {
            engine::Destroy(this);
            return;
        }
        s_instance = static_cast<Derived*>(this);
        engine::DontDestroyOnLoad(gameObject());
        if (m_loadShipped) table = LoadTableAsset(Derived::TABLE_PATH);
        ReadGuarded(Derived::TABLE_PATH, [this] { self().Read(); });
    }
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }
    void OnApplicationQuit() override {
        if (s_instance == this) s_instance = nullptr;
    }

protected:
    // Reads the shipped table.
    SingleTableReader() : m_loadShipped(true) {}
    // Reads the given document instead (tests, tools).
    explicit SingleTableReader(std::string text) : table(std::move(text)) {}

private:
    Derived& self() { return *static_cast<Derived*>(this); }
    bool m_loadShipped = false;
    static inline Derived* s_instance = nullptr;
};

}  // namespace game
