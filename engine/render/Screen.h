#pragma once

namespace engine {

// Size of the drawable area in pixels. The window keeps it current; without a window it stays at
// the reference 1280x720 unless a test sets another size.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float aspect() { return s_height > 0 ? static_cast<float>(s_width) / static_cast<float>(s_height) : 1.0f; }
    static void SetSize(int w, int h);
    static void ResetToDefault() { SetSize(1280, 720); }
    // Bumped on every size change, so layouts can tell when to recompute.
    static int sizeVersion() { return s_version; }

private:
    static inline int s_width = 1280, s_height = 720, s_version = 0;
};

}  // namespace engine
