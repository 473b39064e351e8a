#pragma once

namespace game {

// A map entry in a form the JSON serializer writes.
struct IntAndIntKeyValue {
    static constexpr const char* NrbfTypeName = "IntAndIntKeyValue";
    int Key = 0;
    int Value = 0;

    IntAndIntKeyValue() = default;
    IntAndIntKeyValue(int key, int value) : Key(key), Value(value) {}
    bool operator==(const IntAndIntKeyValue&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("Key", Key);
        v.Field("Value", Value);
    }
};

}  // namespace game
