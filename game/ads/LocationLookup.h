#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace game {

// Where the player is, as the IP-location service answers: decides whether adverts may be shown.
// The endpoint is a setting (POOL_LOCATION_URL), empty unless set: then no request is made at all
// and the bridge stays shielded. The answer is size-limited and read defensively; anything
// malformed counts as a failed lookup.
class LocationLookup {
public:
    static constexpr float kTimeout = 2.0f;
    static constexpr std::size_t kMaxAnswer = 4096;

    struct Place {
        std::string country, province, city, ip, server_time;
    };

    static std::string Endpoint();
    static void SetEndpoint(std::string url);

    // The request; HttpGet unless replaced (tests).
    using Fetch = std::function<std::optional<std::string>(const std::string& url, float timeout, std::size_t maxBytes)>;
    static void SetFetch(Fetch fetch);
    static const Fetch& fetch();

    // {"code": "...", "data": {"country", "province", "city", "ip", "server_time"}}, all strings;
    // nothing for any other text.
    static std::optional<Place> Parse(const std::string& body);
    // Whether the bridge stays shielded for this place, starting from `shielded`: Guangdong keeps
    // it as it is, a listed city sets it, any other place clears it.
    static bool Shielded(const Place& place, bool shielded);
};

}  // namespace game
