// What `pool sim` accepts: layouts and shots that cannot be played are refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "game/sim/ShotSimulator.h"

using game::ShotSetup;

namespace {

constexpr const char* kCueAlone = R"({"balls":[{"id":0,"x":-10,"z":0}]})";
constexpr const char* kShot = R"({"aim_at":[0,0],"power":0.3})";

TEST(ShotSimulator, BadInputIsRefusedWithAReason) {
    struct Case {
        const char* layout;
        const char* shot;
        const char* says;  // a piece of the one-line reason
    };
    const Case cases[] = {
        // Not JSON, or not an object: the parser's own words and where it stopped.
        {"not json", kShot, "layout is not valid JSON: parse error at line 1, column 2"},
        {kCueAlone, "{\"aim_at\":[0,0],\n\"power\":}", "shot is not valid JSON: parse error at line 2, column 9"},
        {"[1,2]", kShot, "layout must be a JSON object, not array"},
        // Balls that cannot stand there.
        {R"({"balls":[{"id":16,"x":0,"z":0}]})", kShot, "ball id 16 is not 0..15"},
        {R"({"balls":[{"id":-1,"x":0,"z":0}]})", kShot, "ball id -1 is not 0..15"},
        {R"({"balls":[{"id":0,"x":99,"z":0}]})", kShot, "ball 0 at (99, 0) lies in or beyond the cushion"},
        {R"({"balls":[{"id":0,"x":-10,"z":21.5}]})", kShot, "ball 0 at (-10, 21.5) lies in or beyond the cushion"},
        {R"({"balls":[{"id":0,"x":-10,"z":0},{"id":3,"x":0,"z":0},{"id":5,"x":1.5,"z":0}]})", kShot,
         "ball 5 overlaps ball 3"},
        {R"({"balls":[{"id":0,"x":-10,"z":0},{"id":3,"x":0,"z":0},{"id":3,"x":5,"z":0}]})", kShot, "ball 3 is listed twice"},
        {R"({"balls":[{"id":3,"x":0,"z":0}]})", kShot, "no cue ball"},
        {R"({"balls":[{"id":0,"x":-10,"z":1e999}]})", kShot, "layout is not valid JSON: number overflow parsing '1e999'"},
        {R"({"balls":[{"id":0,"x":-10,"z":1e300}]})", kShot, "must be finite"},
        // Misspelt keys would quietly fall back to defaults.
        {kCueAlone, R"({"aim_at":[0,0],"powr":0.3})", "shot has an unknown field \"powr\""},
        {R"({"balls":[{"id":0,"x":-10,"z":0}],"grup":"SOLID"})", kShot, "layout has an unknown field \"grup\""},
        {R"({"balls":[{"id":0,"x":-10,"y":0}]})", kShot, "ball 0 has an unknown field \"y\""},
        // Shots that cannot be struck.
        {kCueAlone, R"({"aim_at":[-10,0],"power":0.3})", "\"aim_at\" is the cue ball itself"},
        {R"({"rack":true})", R"({"aim_at":[-22.0833333,0]})", "\"aim_at\" is the cue ball itself"},
        {kCueAlone, R"({"power":0.5})", "shot needs \"aim_at\""},
        {kCueAlone, R"({"aim_at":[0,0],"power":2})", "\"power\" must be within 0..1"},
        {kCueAlone, R"({"aim_at":[0]})", "\"aim_at\" must be an array of two numbers"},
        {kCueAlone, R"({"aim_at":[0,1e39]})", "must be finite"},
        {R"({"balls":[{"id":0,"x":-10,"z":0}],"group":"RED"})", kShot, "\"group\" must be NONE, SOLID, STRIPE or BLACK"},
        {R"({"balls":[{"id":0,"x":-10,"z":0}],"turn":0})", kShot, "\"turn\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " / " + c.shot);
        ShotSetup s;
        const auto err = game::ParseShotSetup(c.layout, c.shot, s);
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->find(c.says), std::string::npos) << *err;
        EXPECT_EQ(err->find('\n'), std::string::npos) << *err;
    }
}

// The edges of what is allowed stay allowed: touching balls, a ball a radius off the cushion, the
// rack with its cue ball moved.
TEST(ShotSimulator, LayoutsAtTheLimitsAreAccepted) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"balls":[{"id":0,"x":-10,"z":0},{"id":1,"x":0,"z":0},{"id":2,"x":2,"z":0}]})", kShot},
        {R"({"balls":[{"id":0,"x":-43.1,"z":21.05}]})", kShot},
        {R"({"rack":true,"turn":1,"balls":[{"id":0,"x":-30,"z":3}]})", R"({"aim_at":[-22.0833333,0],"power":1})"},
    };
    for (auto [layout, shot] : cases) {
        ShotSetup s;
        const auto err = game::ParseShotSetup(layout, shot, s);
        EXPECT_FALSE(err.has_value()) << layout << ": " << err.value_or("");
    }
}

}  // namespace
