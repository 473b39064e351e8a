#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/config/Utils.h"

namespace game {

// One column of a "Cfg/" record type: the field name in the table and how its text reaches the
// member. A record type lists its columns once, in `static const RecordFields<T>& Fields()`.
template <class T>
struct RecordField {
    std::string name;
    const char* typeName;
    std::function<bool(T&, const std::string&)> assign;
};

template <class T>
using RecordFields = std::vector<RecordField<T>>;

// The column `name` fills `member` through Utils::GetValue of the member's type.
template <class T, class M>
RecordField<T> Field(std::string name, M T::*member) {
    return {std::move(name), Utils::TypeName<M>(), [member](T& record, const std::string& text) {
                M value{};
                if (!Utils::GetValue(text, value)) return false;
                record.*member = std::move(value);
                return true;
            }};
}

}  // namespace game
