#include "game/ui/Theme.h"

#include "game/art/TableArt.h"

namespace game {

// The cloth colours belong to the table's art; the theme shows the same ones.
Theme::Palette::Palette() : felt(ClothGreen()), feltBlue(ClothBlue()) {}

const Theme& Theme::Get() {
    static const Theme theme;
    return theme;
}

}  // namespace game
