#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace game {

// One plain-HTTP GET with a deadline for the whole exchange: the body of a 200 answer, or nothing
// on any failure (a bad address, no answer in time, another status, a body over `maxBytes`). Sends
// only the request line, the host and "Connection: close": nothing about the player. Blocks; run it
// off the frame loop.
std::optional<std::string> HttpGet(const std::string& url, float timeoutSeconds, std::size_t maxBytes);

}  // namespace game
