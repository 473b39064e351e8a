/*
 * Passes typed keys on to the engine's key-value store. The key's struct type selects the
 * overload, and with it the stored value type and the source of the default.
 */
#include "game/core/StoredSettings.h"

#include "engine/io/KeyValueStore.h"

namespace game {

namespace {
engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
}  // namespace

int StoredSettings::Get(const IntKey& key) { return Store().GetInt(key.name, key.absent); }
float StoredSettings::Get(const FloatKey& key) { return Store().GetFloat(key.name, key.absent); }
std::string StoredSettings::Get(const StringKey& key) { return Store().GetString(key.name, key.absent); }
// JsonKey carries no default of its own, and the JSON is kept as a plain string.
std::string StoredSettings::Get(const JsonKey& key) { return Store().GetString(key.name, ""); }
// The name is built from the id: ActivityPrize with id 3 reads the key "ActivityPrize3".
int StoredSettings::Get(const IntKeyFamily& family, int id) { return Store().GetInt(family.NameFor(id), family.absent); }

// Each setter saves for itself, so several changes in a row cost one save each.
void StoredSettings::Set(const IntKey& key, int value) {
    Store().SetInt(key.name, value);
    Store().Save();
}
void StoredSettings::Set(const FloatKey& key, float value) {
    Store().SetFloat(key.name, value);
    Store().Save();
}
void StoredSettings::Set(const StringKey& key, const std::string& value) {
    Store().SetString(key.name, value);
    Store().Save();
}
void StoredSettings::Set(const JsonKey& key, const std::string& json) {
    Store().SetString(key.name, json);
    Store().Save();
}
void StoredSettings::Set(const IntKeyFamily& family, int id, int value) {
    Store().SetInt(family.NameFor(id), value);
    Store().Save();
}

// The Has overloads end here with just a name, so the key's kind plays no part.
bool StoredSettings::HasName(const std::string& name) { return Store().HasKey(name); }

}  // namespace game
