/*
 * Stores a new positive screen size and counts each real change.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (w == s_width && h == s_height) return;
    s_width = w;
    s_height = h;
    ++s_version;
}

}  // namespace engine
