/*
 * Keeps one source callback in a function-local static: SetSource swaps it and returns the old
 * one, and All runs it afresh on each call.
 */
#include "engine/render/OverlayDrawer.h"

#include <utility>

namespace engine {

namespace {
OverlayDrawer::Source& Installed() {
    static OverlayDrawer::Source source;
    return source;
}
}  // namespace

OverlayDrawer::Source OverlayDrawer::SetSource(Source source) { return std::exchange(Installed(), std::move(source)); }

std::vector<OverlayDrawer*> OverlayDrawer::All() {
    const Source& source = Installed();
    return source ? source() : std::vector<OverlayDrawer*>{};
}

}  // namespace engine
