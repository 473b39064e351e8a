/*
 * Turns the answer of an IP-location service into a Place and decides from it whether the bridge
 * stays shielded. The endpoint and the request function live in one process-wide Settings object,
 * so a change made through the setters holds for later lookups everywhere.
 */
#include "game/ads/LocationLookup.h"

#include <cstdlib>

#include "engine/io/Json.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/HttpGet.h"

namespace game {

namespace {
struct Settings {
    bool read = false;
    std::string endpoint;
    LocationLookup::Fetch fetch = HttpGet;
};
Settings& S() {
    static Settings s;
    // The environment is read on the first access, setters included, so POOL_LOCATION_URL cannot
    // overwrite a later SetEndpoint.
    if (!s.read) {
        s.read = true;
        if (const char* e = std::getenv("POOL_LOCATION_URL")) s.endpoint = e;
    }
    return s;
}
}  // namespace

std::string LocationLookup::Endpoint() { return S().endpoint; }
void LocationLookup::SetEndpoint(std::string url) { S().endpoint = std::move(url); }
void LocationLookup::SetFetch(Fetch fetch) { S().fetch = fetch ? std::move(fetch) : Fetch(HttpGet); }
const LocationLookup::Fetch& LocationLookup::fetch() { return S().fetch; }

std::optional<LocationLookup::Place> LocationLookup::Parse(const std::string& body) {
    if (body.empty() || body.size() > kMaxAnswer) return std::nullopt;
    const std::optional<engine::Json> j = engine::ParseJson(body);
    if (!j || !j->is_object()) return std::nullopt;
    auto code = j->find("code");
    auto data = j->find("data");
    // The value of "code" is not looked at, only that it is a string.
    if (code == j->end() || !code->is_string() || data == j->end() || !data->is_object()) return std::nullopt;
    Place p;
    for (auto [key, out] : {std::pair{"country", &p.country}, std::pair{"province", &p.province}, std::pair{"city", &p.city},
                            std::pair{"ip", &p.ip}, std::pair{"server_time", &p.server_time}}) {
        auto it = data->find(key);
        if (it == data->end() || !it->is_string()) return std::nullopt;
        *out = it->get<std::string>();
    }
    return p;
}

bool LocationLookup::Shielded(const Place& place, bool shielded) {
    for (const char* entry : AndroidTool::PinBiAddress) {
        // The first pass settles Guangdong before the flag is touched. A city listed second has
        // the flag cleared on the first pass and returns true on the second; with an empty list
        // the input comes back unchanged.
        if (place.province == "广东省") return shielded;
        if (place.city == entry) return true;
        shielded = false;
    }
    return shielded;
}

}  // namespace game
