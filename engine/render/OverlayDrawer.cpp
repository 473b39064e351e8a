#include "engine/render/OverlayDrawer.h"

namespace engine {

namespace {
std::function<std::vector<OverlayDrawer*>()>& Source() {
    static std::function<std::vector<OverlayDrawer*>()> source;
    return source;
}
}  // namespace

void OverlayDrawer::SetSource(std::function<std::vector<OverlayDrawer*>()> source) { Source() = std::move(source); }

std::vector<OverlayDrawer*> OverlayDrawer::All() {
    const auto& source = Source();
    return source ? source() : std::vector<OverlayDrawer*>{};
}

}  // namespace engine
