#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ImageTest : public uitest::UiFixture {
protected:
    UIMesh Build(Graphic* g, float alpha = 1.0f) {
        UIMesh m;
        g->PopulateMesh(m, alpha);
        return m;
    }
};

TEST_F(ImageTest, NineSliceKeepsCornersAtTheirPixelSize) {
    auto tex = Texture::Create(Pixmap(64, 64, Colors::white), "Panel");
    GameObject* go = Box("Panel", nullptr, {0, 0}, {300, 100});
    auto* img = go->GetComponent<Image>();
    img->sprite = Sprite::FromTexture(tex, "Panel", {16, 16, 16, 16});
    img->type = Image::Type::Sliced;
    UIMesh m = Build(img);
    ASSERT_EQ(m.QuadCount(), 9u);
    const auto& q = m.batches[0].quads;
    // The bottom-left corner quad: 16x16 units, its texture corner 16/64.
    EXPECT_NEAR(q[1].position.y - q[0].position.y, 16, 1e-3f);
    EXPECT_NEAR(q[3].position.x - q[0].position.x, 16, 1e-3f);
    EXPECT_NEAR(q[2].uv.x, 0.25f, 1e-6f);
    // The middle quad stretches over the rest.
    const UIVertex* mid = &q[4 * 4];
    EXPECT_NEAR(mid[3].position.x - mid[0].position.x, 300 - 32, 1e-3f);
    EXPECT_NEAR(mid[1].position.y - mid[0].position.y, 100 - 32, 1e-3f);
    // A rect smaller than the borders shrinks them instead of overlapping.
    go->GetComponent<RectTransform>()->SetSizeDelta({20, 20});
    m = Build(img);
    for (size_t i = 0; i < m.batches[0].quads.size(); i += 4) {
        const auto* v = &m.batches[0].quads[i];
        EXPECT_GE(v[3].position.x - v[0].position.x, 0.0f);
    }
}

TEST_F(ImageTest, FillsAndShapesReachTheShaderAndEmptyFillsDrawNothing) {
    GameObject* go = Box("Ring", nullptr, {0, 0}, {96, 96});
    auto* img = go->GetComponent<Image>();
    img->sprite = Sprite::Ring(0.15f);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::Origin360Top;
    img->fillClockwise = false;
    img->fillAmount = 0.25f;
    UIMesh m = Build(img, 0.5f);
    ASSERT_EQ(m.QuadCount(), 1u);
    const UIVertex& v = m.batches[0].quads[0];
    EXPECT_EQ(v.shape, Vector4(3, 48, 48, 0.15f));      // a ring, half size 48
    EXPECT_EQ(v.fill, Vector4(3, 0.25f, 12, 0));        // radial, a quarter, from the top, anticlockwise
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);                    // the group's alpha multiplied in
    EXPECT_EQ(v.local, Vector2(-48, -48));               // corners relative to the centre
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = Image::Bottom;
    EXPECT_EQ(Build(img).batches[0].quads[0].fill.x, 2.0f);
    img->fillAmount = 0.0f;
    EXPECT_EQ(Build(img).QuadCount(), 0u);
    img->fillAmount = 1.0f;
    EXPECT_EQ(Build(img).batches[0].quads[0].fill.x, 0.0f);  // a full fill is a plain draw
}

TEST_F(ImageTest, TextQuadsUseTheGlyphAtlasAndItsEffects) {
    GameObject* go = GameObject::Create("Label", root);
    auto* t = go->AddComponent<Text>();
    go->GetComponent<RectTransform>()->SetSizeDelta({300, 60});
    t->SetText("进球");
    t->fontSize = 32;
    UIMesh m = Build(t);
    ASSERT_EQ(m.QuadCount(), 2u);
    EXPECT_EQ(m.batches[0].texture, Font::Default()->atlas().get());
    EXPECT_EQ(m.batches[0].quads[0].shape.x, 4.0f);
    t->outlineWidth = 2;
    t->shadowOffset = {2, -2};
    EXPECT_EQ(Build(t).QuadCount(), 2u * 10);  // shadow, eight outline copies, the text
}

}  // namespace
