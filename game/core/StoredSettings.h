#pragma once
#include <string>

#include "game/core/StoredKeys.h"

namespace game {

// Typed access to the settings store through the key table: a missing key reads as the key's
// default, and every Set commits at once so the value survives a crash right after.
class StoredSettings {
public:
    static int Get(const IntKey& key);
    static float Get(const FloatKey& key);
    static std::string Get(const StringKey& key);
    static std::string Get(const JsonKey& key);
    static int Get(const IntKeyFamily& family, int id);

    static void Set(const IntKey& key, int value);
    static void Set(const FloatKey& key, float value);
    static void Set(const StringKey& key, const std::string& value);
    static void Set(const JsonKey& key, const std::string& json);
    static void Set(const IntKeyFamily& family, int id, int value);

    static bool Has(const IntKey& key) { return HasName(key.name); }
    static bool Has(const FloatKey& key) { return HasName(key.name); }
    static bool Has(const StringKey& key) { return HasName(key.name); }
    static bool Has(const JsonKey& key) { return HasName(key.name); }
    static bool Has(const IntKeyFamily& family, int id) { return HasName(family.NameFor(id)); }

private:
    static bool HasName(const std::string& name);
};

}  // namespace game
