#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/render/BakedArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What a source SVG promises its baked picture: read from the root element here, independently of
// the bake tool.
struct Source {
    std::string name;
    float width = 0, height = 0, scale = 2;
    std::vector<float> slice;  // top right bottom left, when a nine-slice frame
};

std::vector<Source> ArtSources() {
    std::vector<Source> out;
    const fs::path root = fs::path(Paths::AssetsRoot()) / "art";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        Source s;
        s.name = fs::relative(e.path(), root).replace_extension().generic_string();
        const std::string text = ReadTextFile(e.path().string()).value_or("");
        std::smatch tag;
        EXPECT_TRUE(std::regex_search(text, tag, std::regex("<svg[^>]*>"))) << s.name;
        const std::string svg = tag.str();
        auto attr = [&](const char* key) {
            std::smatch m;
            return std::regex_search(svg, m, std::regex(std::string("\\s") + key + "=\"([^\"]*)\"")) ? m[1].str() : "";
        };
        s.width = std::stof(attr("width"));
        s.height = std::stof(attr("height"));
        if (const std::string k = attr("data-bake-scale"); !k.empty()) s.scale = std::stof(k);
        std::istringstream slice(attr("data-slice"));
        for (float v; slice >> v;) s.slice.push_back(v);
        if (s.slice.size() == 1) s.slice.assign(4, s.slice[0]);
        out.push_back(s);
    }
    return out;
}

int CoveredPixels(const Pixmap& p) {
    int n = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
    return n;
}

class BakedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        BakedArt::SetRoot("");
        Sprite::ClearRegistry();
    }
    void TearDown() override {
        BakedArt::SetRoot("");
        Sprite::ClearRegistry();
    }
};

// Every picture under assets/art is baked at its SVG size times its scale, has something drawn in it
// and is listed with its nine-slice border in the engine's order (left, bottom, right, top).
TEST_F(BakedArtTest, EverySourceIsBakedAtItsScaleAndListed) {
    const std::vector<Source> sources = ArtSources();
    ASSERT_FALSE(sources.empty());
    const std::vector<std::string> names = BakedArt::Names();
    EXPECT_EQ(names.size(), sources.size());
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        const auto bytes = ReadBinaryFile(BakedArt::Root() + "/" + s.name + ".png");
        ASSERT_TRUE(bytes) << "no baked PNG";
        const Pixmap png = DecodeImage(bytes->data(), bytes->size());
        EXPECT_EQ(png.width, std::lround(s.width * s.scale));
        EXPECT_EQ(png.height, std::lround(s.height * s.scale));
        EXPECT_GT(CoveredPixels(png), png.width * png.height / 10) << "next to nothing drawn";
        ASSERT_TRUE(BakedArt::Has(s.name));
        EXPECT_EQ(BakedArt::ScaleOf(s.name), s.scale);
        const auto sprite = Sprite::Find(s.name);
        ASSERT_NE(sprite, nullptr);
        const Vector4 want = s.slice.empty() ? Vector4(0.0f)
                                             : Vector4(s.slice[3], s.slice[2], s.slice[1], s.slice[0]) * s.scale;
        EXPECT_EQ(sprite->border(), want);
    }
}

// A name is read from disk on its first Find and is the same sprite afterwards; its texture holds
// the pixels (the hand's palm is opaque white, the corner around it clear).
TEST_F(BakedArtTest, FindLoadsAPictureByNameOnce) {
    EXPECT_TRUE(Sprite::RegisteredNames().empty());
    const auto hand = Sprite::Find("UI/HandMarker");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->shape(), SpriteShape::Texture);
    EXPECT_EQ(hand->name(), "UI/HandMarker");
    ASSERT_NE(hand->texture(), nullptr);
    EXPECT_EQ(hand->texture()->width(), 128);
    EXPECT_EQ(hand->rect().size(), Vector2(128, 128));
    EXPECT_FLOAT_EQ(hand->pixelsPerUnit(), 200.0f);
    const Color palm = hand->texture()->GetPixel(76, 84), corner = hand->texture()->GetPixel(2, 2);
    EXPECT_GT(palm.a, 0.99f);
    EXPECT_GT(palm.r + palm.g + palm.b, 2.5f) << ColorToHex(palm);
    EXPECT_EQ(corner.a, 0.0f);
    EXPECT_EQ(Sprite::Find("UI/HandMarker"), hand);
    EXPECT_EQ(Sprite::RegisteredNames(), std::vector<std::string>{"UI/HandMarker"});
}

// A picture that cannot be had logs one clear line naming it and gives an empty sprite, however
// often it is asked for; a name that was never art stays quietly unknown, as the registry always
// answered.
TEST_F(BakedArtTest, AMissingPictureLogsOnceAndGivesNothing) {
    struct Case {
        const char* what;
        const char* name;
        bool index;        // whether the folder has an index (listing UI/Gone and UI/Junk)
        const char* said;  // in the one log line; null: no line at all
    };
    const Case cases[] = {
        {"listed, file gone", "UI/Gone", true, "baked picture \"UI/Gone\" is missing"},
        {"listed, not a PNG", "UI/Junk", true, "baked picture \"UI/Junk\" is not a readable PNG"},
        {"no index at all", "UI/HandMarker", false, "no baked art"},
        {"never art", "BallsIcon/3", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDataDir data;
        const std::string art = data.path() + "/art";
        fs::create_directories(art + "/UI");
        if (c.index) {
            std::ofstream(art + "/index.json") << R"({"pictures": {
                "UI/Gone": {"width": 8, "height": 8, "scale": 2, "border": [0, 0, 0, 0]},
                "UI/Junk": {"width": 8, "height": 8, "scale": 2, "border": [0, 0, 0, 0]}}})";
            std::ofstream(art + "/UI/Junk.png") << "not an image";
        }
        BakedArt::SetRoot(art);
        Sprite::ClearRegistry();
        LoggerHelper::Info("start", false);  // opens the day's log file in this folder
        EXPECT_EQ(Sprite::Find(c.name), nullptr);
        EXPECT_EQ(Sprite::Find(c.name), nullptr);
        LoggerHelper::Flush();
        std::ifstream log(LoggerHelper::writer()->logFilePath());
        std::vector<std::string> lines;
        for (std::string l; std::getline(log, l);)
            if (l.find("[WARNING]") != std::string::npos) lines.push_back(l);
        if (!c.said) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    }
}

// Drawn through the GPU: the lit star shows gold where its SVG is gold, and the panel frame sliced
// over a wide rect keeps its corners at SVG size (the gold inner line 8.5 units in from the top edge,
// not stretched with the rect).
TEST_F(BakedArtTest, BakedPicturesDrawAndSliceOnScreen) {
    testsupport::HeadlessWorld hw;
    auto* window = hw.world().AddSubsystem<Window>();
    if (!window->Open("test", 1280, 720, false)) GTEST_SKIP() << "no OpenGL context here";
    auto* renderer = hw.world().AddSubsystem<RenderSystem>();

    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -500});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.6f;
    cam->backgroundColor = Color(0, 0, 0, 1);
    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    canvas->UpdateLayout();
    auto place = [&](const char* sprite, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(sprite, canvasGo->transform());
        go->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        auto* image = go->AddComponent<Image>();
        image->sprite = Sprite::Find(sprite);
        return image;
    };
    place("Icons/StarLit", {200, 360}, {128, 128});
    Image* panel = place("UI/PanelFrame", {800, 360}, {480, 240});
    panel->type = Image::Type::Sliced;
    panel->pixelsPerUnitMultiplier = BakedArt::ScaleOf("UI/PanelFrame");
    hw.Step(2);
    const Pixmap shot = renderer->ReadPixels();
    window->Close();
    Screen::ResetToDefault();
    ASSERT_EQ(shot.width, 1280);
    auto at = [&](int x, int y) { return shot.Get(x, shot.height - 1 - y); };  // y up from the bottom

    const Color star = at(200, 356);
    EXPECT_GT(star.r, 0.85f) << ColorToHex(star);
    EXPECT_GT(star.g, 0.6f) << ColorToHex(star);
    EXPECT_LT(star.b, 0.4f) << ColorToHex(star);
    EXPECT_LT(at(140, 300).r, 0.05f) << "the star's clear corner shows the background";

    const Color middle = at(800, 360);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.6f) << ColorToHex(middle);
    EXPECT_GT(middle.b, middle.r) << ColorToHex(middle);
    const int top = 360 + 120;
    int goldFromTop = -1;
    for (int d = 0; d < 40 && goldFromTop < 0; ++d) {
        const Color c = at(800, top - d);
        if (c.r > 0.35f && c.r > c.b + 0.15f) goldFromTop = d;
    }
    EXPECT_GE(goldFromTop, 6);
    EXPECT_LE(goldFromTop, 11);
}

}  // namespace
