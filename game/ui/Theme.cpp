#include "game/ui/Theme.h"

#include "engine/render/art/PoolArt.h"

namespace game {

// The cloth colours belong to the table's art; the theme shows the same ones.
Theme::Palette::Palette() : felt(engine::art::ClothGreen()), feltBlue(engine::art::ClothBlue()) {}

const Theme& Theme::Get() {
    static const Theme theme;
    return theme;
}

}  // namespace game
