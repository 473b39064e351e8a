#pragma once
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/config/OrvConfigurationReader.h"

namespace game {

// A spreadsheet table read once per run of a world by that world's one live instance, kept across
// scene changes (a world that goes takes its tables with it, so no other world is left without).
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
        if (s_instance && s_instance.Get() != this) {
            engine::Destroy(this);
            return;
        }
        s_instance = static_cast<Derived*>(this);
        engine::DontDestroyOnLoad(gameObject());
        if (m_loadShipped) table = LoadTableAsset(Derived::TABLE_PATH);
        ReadGuarded(Derived::TABLE_PATH, [this] { self().Read(); });
    }
    void OnDestroy() override {
        if (s_instance.Get() == this) s_instance = nullptr;
    }
    void OnApplicationQuit() override {
        if (s_instance.Get() == this) s_instance = nullptr;
    }

protected:
    // Reads the shipped table.
    SingleTableReader() : m_loadShipped(true) {}
    // Reads the given document instead (tests, tools).
    explicit SingleTableReader(std::string text) : table(std::move(text)) {}

private:
    Derived& self() { return *static_cast<Derived*>(this); }
    bool m_loadShipped = false;
    static inline engine::WorldLocal<engine::Handle<Derived>> s_instance;
};

}  // namespace game
