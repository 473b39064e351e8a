/*
 * Hands the store page's address to the platform's opener and tells the caller whether it did; the
 * address is read from the environment on first use and kept for the whole process.
 */
#include "game/ads/StorePage.h"

#include <cstdlib>

#include "engine/core/LoggerHelper.h"

namespace game {

namespace {
struct Setting {
    bool read = false;
    std::string address;
};
Setting& S() {
    static Setting s;
    if (!s.read) {
        s.read = true;
        if (const char* e = std::getenv("POOL_STORE_PAGE")) s.address = e;
    }
    return s;
}
}  // namespace

std::string StorePage::Address() { return S().address; }
void StorePage::SetAddress(std::string address) { S().address = std::move(address); }

bool StorePage::Open() {
    const std::string address = Address();
    // Both an opener and an address are needed; on false the rate dialogs run their return step
    // themselves.
    if (!opener || address.empty()) {
        engine::LoggerHelper::Info("store page " + (address.empty() ? std::string("(not set)") : address) + ": nothing opened on this build", false);
        return false;
    }
    opener(address);
    return true;
}

}  // namespace game
