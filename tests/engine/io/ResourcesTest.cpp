/*
 * Exercises resource templates, text assets and the JSON helpers, with an eye to lookups that
 * fail. Resources turns a path into an object through a registered factory, or into text from a
 * file under the assets folder; a miss gives a null pointer or an empty optional. The JSON test
 * sends a document through ToJsonText and ParseJson, then reads members by type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

TEST(Resources, TemplatesByPathAndMissingOnesGiveNothing) {
    testsupport::TempDataDir dir;
    testsupport::HeadlessWorld hw;
    Resources::Register("UI/TestDialog", [](Transform* parent) {
        auto* go = GameObject::Create("TestDialog", parent);
        GameObject::Create("Button", go->transform());
        return go;
    });
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* made = Resources::Instantiate("UI/TestDialog", parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/TestDialog/Button")->name(), "Button");
    EXPECT_EQ(Resources::Instantiate("UI/NoSuchThing"), nullptr);
}

TEST(Resources, TextAssetsResolveKnownExtensionsAndStayInsideTheFolder) {
    testsupport::TempDataDir dir;
    const std::string root = dir.path() + "/assets";
    std::filesystem::create_directories(root + "/Resources/Cfg");
    std::ofstream(root + "/Resources/Cfg/Common.xml") << "<root/>";
    const char* prev = std::getenv("POOL_ASSETS_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = prev ? prev : "";
    // Keep to EXPECT checks between here and the restore below: a failing ASSERT would return
    // early and leave the variable set for later tests.
    setenv("POOL_ASSETS_DIR", root.c_str(), 1);
    EXPECT_EQ(Resources::LoadText("Cfg/Common").value_or(""), "<root/>");
    EXPECT_FALSE(Resources::LoadText("Cfg/Missing").has_value());
    // This path leads back to the existing Common.xml, so the refusal comes from the .. step and
    // not from a missing file.
    EXPECT_FALSE(Resources::LoadText("../Resources/Cfg/Common").has_value());
    EXPECT_EQ(Paths::StreamingAssetsPath(), root + "/StreamingAssets");
    if (previous.empty()) unsetenv("POOL_ASSETS_DIR");
    else setenv("POOL_ASSETS_DIR", previous.c_str(), 1);
}

TEST(Json, KeepsMemberOrderAndNeverThrows) {
    Json j;
    j["zeta"] = 1;
    j["alpha"] = "a";
    j["mid"] = {1.5, 2};
    EXPECT_EQ(ToJsonText(j), R"({"zeta":1,"alpha":"a","mid":[1.5,2]})");
    EXPECT_FALSE(ParseJson("").has_value());
    EXPECT_FALSE(ParseJson("{\"a\":").has_value());
    auto back = ParseJson(ToJsonText(j));
    ASSERT_TRUE(back);
    int zeta = 0;
    std::string wrong = "kept";
    EXPECT_TRUE(ReadJson(*back, "zeta", zeta));
    EXPECT_FALSE(ReadJson(*back, "zeta", wrong)) << "a member of the wrong type is not read";
    EXPECT_EQ(wrong, "kept");
    EXPECT_EQ(zeta, 1);
}

}  // namespace
