#pragma once

namespace game {

// A map entry in a form the JSON serializer writes.
struct IntAndBoolKeyValue {
    static constexpr const char* NrbfTypeName = "IntAndBoolKeyValue";
    int Key = 0;
    bool Value = false;

    IntAndBoolKeyValue() = default;
    IntAndBoolKeyValue(int key, bool value) : Key(key), Value(value) {}
    bool operator==(const IntAndBoolKeyValue&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("Key", Key);
        v.Field("Value", Value);
    }
};

}  // namespace game
