#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Pixmap.h"

namespace game {

// Pictures painted in code (the balls, the cloth, the wood) kept between runs of the same build in
// the player's data folder, so a start reads them instead of painting them again. The file is
// trusted only when it was written by this very executable for these very pictures and its
// checksum holds; anything else (another build, a cut-off or damaged file) is painted anew and the
// file rewritten.
class PaintedCache {
public:
    struct Entry {
        std::string recipe;  // names the picture and how it is painted ("Ball3@256")
        std::function<engine::Pixmap()> paint;
    };
    // Every entry's picture, in order: from the file when it is good, else painted side by side.
    static std::vector<engine::Pixmap> Get(const std::vector<Entry>& entries, const std::string& file = "painted.bin");
    // How the last Get came by its pictures.
    enum class Source { Read, Painted };
    static Source lastSource();
    // What tells this build from another: the size and time of the file this code was loaded
    // from; empty when it cannot be known (nothing is kept then).
    static std::string BuildKey();
};

}  // namespace game
