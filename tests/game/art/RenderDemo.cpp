/*
 * Builds a complete demo scene: a pool table with its balls, seen from straight above, and a HUD
 * drawn over it by a second camera. BuildRenderDemo sets up the light and the table camera, then
 * runs BuildTable, BuildBalls and BuildHud; the last two fill in the handles through which callers
 * find objects again. The cameras divide the scene by layer: whatever UI() makes sits on kUILayer,
 * which the table camera masks out and the HUD camera draws. Table positions are in world units,
 * with the cloth at y = 0, x along its length and z across it.
 */
#include "tests/game/art/RenderDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/ArtTexture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"

namespace demo {

using namespace engine;

namespace {

// Also used as the height of each ball's centre, which rests the balls on the cloth at y = 0.
constexpr float kBallRadius = 0.12f;
// Half sizes, so the cloth is 10.6 by 5.3. ScreenshotTest samples points written out from these
// numbers, such as (5.3, -2.65) for a corner pocket, and has to change with them.
constexpr float kHalfLength = 5.3f, kHalfWidth = 2.65f;
// ScreenshotTest writes this layer as a plain 5 when it hides a ball from the table camera.
constexpr int kUILayer = 5;

// Mesh and material come as shared pointers, so many objects can use one of them: the balls share
// a sphere, the rails one wood material.
GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos,
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    return go;
}

// Where the two anchors coincide, size is the rect's own size. Where they are apart, size is added
// to the span between them, so a negative value insets the rect: -16 with a centred pivot leaves 8
// units free on each side. The layer is set here for each element, because the HUD camera draws no
// other layer.
GameObject* UI(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
               Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(kUILayer);
    go->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, pos, size);
    return go;
}

// Returns the component so that callers can go on to set a gradient or a radial fill.
Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color c) {
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    return img;
}

// The string may carry colour and size tags, as the prize and the message line do; c is the colour
// of the untagged part.
Text* AddText(GameObject* go, const std::string& s, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    return t;
}

void BuildTable() {
    auto cloth = game::MakeTexture(game::Cloth(512, 256, game::ClothGreen()), "Cloth", true);
    auto clothMat = Material::Create(Colors::white, cloth);
    clothMat->specularStrength = 0.02f;
    clothMat->mainTextureScale = Vector2(2, 2);
    auto wood = game::MakeTexture(game::Wood(512, 64), "Wood", true);
    auto woodMat = Material::Create(Colors::white, wood);
    woodMat->specularStrength = 0.35f;
    woodMat->shininess = 24;
    // Scaling by 0.8 to darken the green lowers the alpha too, so 0.2 is added back: an alpha of 1
    // becomes 0.8 + 0.2 = 1.
    auto cushionMat = Material::Create(game::ClothGreen() * 0.8f + Color(0, 0, 0, 0.2f), cloth);
    cushionMat->specularStrength = 0.02f;

    MeshObject("Cloth", Mesh::Plane(kHalfLength * 2, kHalfWidth * 2, 8), clothMat, {0, 0, 0});
    const float railW = 0.42f, railH = 0.16f;
    // Wooden frame: four boxes around the cloth.
    const float outerX = kHalfLength + railW, outerZ = kHalfWidth + railW;
    // The long rails run the full outer length, 11.44, and lie against the cloth edge: the centre
    // at z = 2.65 + 0.21 = 2.86 covers 2.65 to 3.07. Raising the centre by half the height puts
    // the underside at y = 0 and the top at 0.16.
    MeshObject("RailTop", Mesh::Box({outerX * 2, railH, railW}), woodMat, {0, railH * 0.5f, kHalfWidth + railW * 0.5f});
    MeshObject("RailBottom", Mesh::Box({outerX * 2, railH, railW}), woodMat, {0, railH * 0.5f, -kHalfWidth - railW * 0.5f});
    MeshObject("RailLeft", Mesh::Box({railW, railH, outerZ * 2}), woodMat, {-kHalfLength - railW * 0.5f, railH * 0.5f, 0});
    MeshObject("RailRight", Mesh::Box({railW, railH, outerZ * 2}), woodMat, {kHalfLength + railW * 0.5f, railH * 0.5f, 0});
    // Its top is at -0.16 + 0.15 = -0.01, just below the cloth, so the two surfaces do not share a
    // plane. It sticks out 0.05 beyond the rails on every side.
    MeshObject("Apron", Mesh::Box({outerX * 2 + 0.1f, 0.3f, outerZ * 2 + 0.1f}), woodMat, {0, -0.16f, 0});

    // Cushions: trapezoids along each rail, broken at the pockets.
    const float cw = 0.1f, gapCorner = 0.28f, gapSide = 0.24f;
    // z is the playing edge and s points from there towards the rail. The playing edge is shorter
    // than the back by cw at both ends, which gives the slanted pocket jaws. The outline is
    // already in table coordinates, so the object itself stays at the origin.
    auto cushion = [&](float x0, float x1, float z, bool top) {
        const float s = top ? 1.0f : -1.0f;
        std::vector<Vector2> o = {{x0 + cw, z}, {x1 - cw, z}, {x1, z + s * cw}, {x0, z + s * cw}};
        MeshObject("Cushion", Mesh::Extrude(o, 0.1f), cushionMat, {0, 0, 0});
    };
    // Here the back runs from x = -5.02 to -0.24 at z = 2.65, and the playing edge from -4.92 to
    // -0.34 at z = 2.55.
    cushion(-kHalfLength + gapCorner, -gapSide, kHalfWidth - cw, true);
    cushion(gapSide, kHalfLength - gapCorner, kHalfWidth - cw, true);
    cushion(-kHalfLength + gapCorner, -gapSide, -kHalfWidth + cw, false);
    cushion(gapSide, kHalfLength - gapCorner, -kHalfWidth + cw, false);
    // The same shape turned to run along z. There is no side pocket to break it, so one piece
    // spans z = -2.37 to 2.37 at the back.
    auto endCushion = [&](float x, bool right) {
        const float s = right ? 1.0f : -1.0f;
        const float z0 = -kHalfWidth + gapCorner, z1 = kHalfWidth - gapCorner;
        std::vector<Vector2> o = {{x, z0 + cw}, {x, z1 - cw}, {x + s * cw, z1}, {x + s * cw, z0}};
        MeshObject("Cushion", Mesh::Extrude(o, 0.1f), cushionMat, {0, 0, 0});
    };
    endCushion(kHalfLength - cw, true);
    endCushion(-kHalfLength + cw, false);

    // Pockets: dark holes laid on the table, over the rail corners.
    auto hole = Sprite::FromTexture(game::MakeTexture(game::PocketHole(128), "PocketHole"), "PocketHole");
    // The side pockets are moved 0.08 outwards from the cloth edge, while the corner ones sit
    // exactly on its corners.
    const Vector3 pockets[6] = {{-kHalfLength, 0, kHalfWidth}, {0, 0, kHalfWidth + 0.08f}, {kHalfLength, 0, kHalfWidth},
                                {-kHalfLength, 0, -kHalfWidth}, {0, 0, -kHalfWidth - 0.08f}, {kHalfLength, 0, -kHalfWidth}};
    for (const Vector3& p : pockets) {
        GameObject* go = GameObject::Create("Pocket");
        // The rail tops are at 0.16, so 0.165 keeps the hole just above the wood it overlaps;
        // lower down the rails would hide part of it.
        go->transform()->SetPosition(p + Vector3(0, railH + 0.005f, 0));
        go->transform()->SetEulerAngles({90, 0, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = hole;
        sr->size = Vector2(0.5f, 0.5f);
        sr->sortingOrder = 1;
    }
    // Head string spot marks.
    auto mark = Sprite::Ellipse("Spot");
    for (float x : {-kHalfLength * 0.5f, kHalfLength * 0.5f}) {
        GameObject* go = GameObject::Create("Spot");
        // Lifted slightly off the cloth so that the two flat surfaces do not fight over depth. The
        // ball shadows lie higher still, at 0.003.
        go->transform()->SetPosition({x, 0.002f, 0});
        go->transform()->SetEulerAngles({90, 0, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = mark;
        sr->color = Color(1, 1, 1, 0.35f);
        sr->size = Vector2(0.06f, 0.06f);
    }
}

// Each ball gets its own material because its texture differs, while the mesh and the shadow
// sprite are shared. The shadow is a separate root object, so the ball's rotation does not turn
// it, and hiding the ball leaves the shadow visible; ScreenshotTest allows for that.
GameObject* Ball(const std::string& name, const Pixmap& texture, Vector3 pos, float yaw, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Sprite>& shadow) {
    auto mat = Material::Create(Colors::white, game::MakeTexture(texture, name));
    mat->shininess = 90;
    mat->specularStrength = 0.8f;
    mat->rimStrength = 0.12f;
    GameObject* go = MeshObject(name, mesh, mat, pos);
    // The right-hand rotation applies first: the ball is tipped by -90 degrees about x, then
    // turned by yaw about the world's vertical axis. In the other order yaw would no longer be a
    // turn as seen from above.
    go->transform()->SetRotation(AngleAxis(yaw, Vec3::up) * QuatFromEuler({-90, 0, 0}));
    GameObject* sh = GameObject::Create(name + "Shadow");
    sh->transform()->SetPosition({pos.x + 0.035f, 0.003f, pos.z - 0.045f});
    sh->transform()->SetEulerAngles({90, 0, 0});
    auto* sr = sh->AddComponent<SpriteRenderer>();
    sr->sprite = shadow;
    sr->size = Vector2(kBallRadius * 2.6f, kBallRadius * 2.6f);
    return go;
}

// Stores only the cue ball and the eight ball in out; the other balls are reachable by name.
void BuildBalls(RenderDemoObjects& out) {
    auto mesh = Mesh::Sphere(kBallRadius, 40, 20);
    auto shadow = Sprite::FromTexture(game::MakeTexture(game::SoftShadow(64), "Shadow"), "Shadow");
    // The usual eight-ball rack: 1 at the apex, 8 in the middle of the third row.
    const int order[15] = {1, 9, 2, 10, 8, 3, 11, 7, 14, 4, 5, 13, 15, 6, 12};
    const float apex = kHalfLength * 0.5f;
    // Rows of touching balls are a diameter times sin 60° apart, 0.24 * 0.866 = 0.208. The extra
    // 0.002 keeps neighbours from touching, giving dx of about 0.210 and dz of 0.242.
    const float dx = kBallRadius * 2.0f * 0.8660254f + 0.002f, dz = kBallRadius * 2.0f + 0.002f;
    int k = 0;
    for (int row = 0; row < 5; ++row)
        for (int j = 0; j <= row; ++j) {
            // k runs through the rack row by row, and row r starts at index r(r+1)/2. The 8 is at
            // index 4, which is row 2, j = 1, so its z is (1 - 1) * dz = 0.
            const int n = order[k++];
            const Vector3 p(apex + row * dx, kBallRadius, (j - row * 0.5f) * dz);
            // The yaw looks random but is fixed by the number, so each run draws the same picture.
            // It stays from -35 up to but not including 35 degrees: ball 8 gives 376 mod 70 = 26,
            // so -9.
            GameObject* b = Ball("Ball" + std::to_string(n), game::BallTexture(n, 512), p, std::fmod(n * 47.0f, 70.0f) - 35.0f, mesh, shadow);
            if (n == 8) out.eightBall = b;
        }
    out.cueBall = Ball("WhiteBall", game::BallTexture(0, 256), {-kHalfLength * 0.5f, kBallRadius, 0}, 0, mesh, shadow);
    // Special balls in a row near the head cushion, so they can be seen too.
    const game::SpecialBall specials[5] = {game::SpecialBall::Bomb, game::SpecialBall::Absorb, game::SpecialBall::Singularity,
                                          game::SpecialBall::Demon, game::SpecialBall::Neutral};
    for (int i = 0; i < 5; ++i)
        Ball("Special" + std::to_string(i), game::SpecialBallTexture(specials[i], 512), {-4.4f, kBallRadius, -1.4f + i * 0.7f},
             0, mesh, shadow);
    for (int i = 0; i < 3; ++i)
        Ball("Custom" + std::to_string(i), game::CustomBallTexture(game::CustomBallColor(i), 256),
             {-1.2f + i * 0.4f, kBallRadius, -1.8f}, 20.0f * i, mesh, shadow);
    // The cue, lying behind the cue ball.
    auto cueMat = Material::Create(Color(0.93f, 0.85f, 0.68f, 1), game::MakeTexture(game::Wood(256, 32, 5), "CueWood", true));
    cueMat->specularStrength = 0.5f;
    // The centre is half the 4.2 length plus 0.2 behind the cue ball's centre, so the near end
    // stops a little short of the ball. At y = 0.2 the cue passes above the cloth and the rail
    // tops.
    GameObject* cue = MeshObject("Cue", Mesh::Cylinder(0.03f, 4.2f, 16), cueMat, {-kHalfLength * 0.5f - 0.2f - 2.1f, 0.2f, -0.25f});
    cue->transform()->SetEulerAngles({0, -6.0f, 90});
}

// Makes the HUD camera first, since the canvas needs it as its worldCamera, and then hangs the
// panels under the canvas. Sizes and offsets from here on are in canvas units.
void BuildHud(RenderDemoObjects& out) {
    GameObject* uiCam = GameObject::Create("UICamera");
    uiCam->transform()->SetPosition({0, 0, -500});
    auto* cam = uiCam->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.6f;
    // Only depth is cleared: the table's picture stays as the background, and its depth values
    // cannot hide the HUD.
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = 1 << kUILayer;
    cam->depth = 1;
    out.uiCamera = uiCam;

    GameObject* cgo = GameObject::Create("Canvas");
    cgo->SetLayer(kUILayer);
    auto* canvas = cgo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    canvas->UpdateLayout();
    out.canvas = cgo;
    Transform* root = cgo->transform();

    const Color navy(0.06f, 0.10f, 0.20f, 0.92f), gold(1.0f, 0.80f, 0.28f, 1);
    auto rounded = Sprite::RoundedRect(18);
    // Top menu with the two players and the prize between them.
    GameObject* top = UI("TopMenu", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-240, 104});
    AddImage(top, rounded, navy)->useGradient = true;
    top->GetComponent<Image>()->gradientBottom = Color(0.03f, 0.05f, 0.12f, 0.95f);
    out.panel = top;
    // Both sides use one layout, mirrored: anchor and pivot switch to the right edge and the x
    // offsets change sign.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 0.0f : 1.0f;
        GameObject* p = UI(side == 0 ? "Player1" : "Player2", top->transform(), {sx, 0.5f}, {sx, 0.5f}, {sx, 0.5f},
                           {side == 0 ? 24.0f : -24.0f, 0}, {380, 88});
        GameObject* portrait = UI("Portrait", p->transform(), {side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? 0.0f : 1.0f, 0.5f},
                                  {side == 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {80, 80});
        AddImage(portrait, Sprite::Ellipse(), side == 0 ? Color(0.25f, 0.55f, 0.95f, 1) : Color(0.9f, 0.35f, 0.3f, 1));
        GameObject* glyph = UI("Face", portrait->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        AddText(glyph, side == 0 ? "我" : "敌", 40, Colors::white)->fontStyle = FontStyle::Bold;
        // At 96 across, with a band of 0.14 of its radius, the ring's inner edge is at about 41,
        // just outside the portrait's radius of 40.
        GameObject* ring = UI("CountdownRing", portrait->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
        Image* ri = AddImage(ring, Sprite::Ring(0.14f), gold);
        ri->type = Image::Type::Filled;
        ri->fillMethod = Image::FillMethod::Radial360;
        ri->fillOrigin = Image::Origin360Top;
        ri->fillClockwise = true;
        // 0.7 is 252 degrees clockwise from the top. ScreenshotTest asserts this value and picks
        // its sample angles around it.
        ri->fillAmount = side == 0 ? 0.7f : 0.0f;
        if (side == 0) out.ring = ring;
        GameObject* name = UI("Name", p->transform(), {side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? 0.0f : 1.0f, 0.5f},
                              {side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? 100.0f : -100.0f, 18}, {270, 40});
        AddText(name, side == 0 ? "玩家 · 小明" : "电脑 · 高手", 28, Colors::white, side == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
        // The ball-icon row.
        for (int i = 0; i < 7; ++i) {
            // Balls 1 to 7 go left and 9 to 15 right, leaving out the 8. Icons 32 wide at steps of
            // 36 leave gaps of 4; the last centre is 118 + 216 = 334, inside the 380 wide panel.
            const int n = side == 0 ? i + 1 : i + 9;
            GameObject* ic = UI("Icon", p->transform(), {side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? 0.0f : 1.0f, 0.5f},
                                {0.5f, 0.5f}, {side == 0 ? 118.0f + i * 36.0f : -118.0f - i * 36.0f, -20}, {32, 32});
            AddImage(ic, Sprite::Find("BallsIcon/" + std::to_string(n)), Colors::white);
        }
    }
    GameObject* prize = UI("ChipPrize", top->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80});
    Text* pt = AddText(prize, "奖金\n<color=#ffd24a><size=36>1,000</size></color> 筹码", 24, Color(0.85f, 0.88f, 0.95f, 1));
    pt->lineSpacing = 0.85f;

    // Pause button in the top-left corner.
    GameObject* pause = UI("PauseButton", root, {0, 1}, {0, 1}, {0, 1}, {16, -16}, {80, 80});
    AddImage(pause, Sprite::RoundedRect(20), navy);
    pause->AddComponent<Button>();
    GameObject* bars = UI("Label", pause->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(bars, "暂停", 26, Colors::white);

    // The power slider: a tall bar at the left edge.
    GameObject* slider = UI("FireSlider", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, -40}, {64, 440});
    AddImage(slider, Sprite::RoundedRect(32), navy);
    // Inset by 8 on each side so that the navy bar shows as a border around the fill.
    GameObject* fillArea = UI("Fill Area", slider->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    GameObject* fill = UI("Fill", fillArea->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* fi = AddImage(fill, Sprite::RoundedRect(24), Color(1.0f, 0.85f, 0.2f, 1));
    fi->useGradient = true;
    fi->gradientBottom = Color(0.95f, 0.25f, 0.15f, 1);
    auto* s = slider->AddComponent<Slider>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->direction = Slider::Direction::TopToBottom;
    // Sets the value without telling change listeners. The fill rect and direction are assigned
    // before it.
    s->SetValueWithoutNotify(0.62f);
    GameObject* sl = UI("Label", slider->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {120, 40});
    AddText(sl, "力度", 26, Colors::white);

    // The spin panel at the right edge: the ball face with the anchor and the massé angle.
    GameObject* spin = UI("Siding", root, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, -40}, {200, 300});
    AddImage(spin, Sprite::RoundedRect(24), navy);
    GameObject* face = UI("SideBall", spin->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {150, 150});
    Image* faceImg = AddImage(face, Sprite::Ellipse(), Color(0.97f, 0.96f, 0.92f, 1));
    faceImg->useGradient = true;
    faceImg->gradientBottom = Color(0.75f, 0.74f, 0.72f, 1);
    GameObject* anchor = UI("Anchor", face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {18, -22}, {26, 26});
    AddImage(anchor, Sprite::Ellipse(), Color(0.9f, 0.15f, 0.15f, 1));
    GameObject* angle = UI("MasseText", spin->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {180, 70});
    AddText(angle, "加塞 45°", 30, Colors::white);

    // Message line above the table.
    GameObject* msg = UI("TextArea", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 18}, {720, 64});
    AddImage(msg, Sprite::RoundedRect(32), Color(0, 0, 0, 0.55f));
    GameObject* mt = UI("Text", msg->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, 0});
    Text* t = AddText(mt, "轮到你了，请击打<color=#ffd24a>全色球</color>（1–7号）", 30, Colors::white);
    t->shadowOffset = Vector2(2, -2);
    // The handle is the text object, not the panel behind it, so its rect is inset by 16 at the
    // left and right.
    out.title = mt;
}

}  // namespace

// The returned pointers refer to objects that live in the scene, so they are good only as long as
// it is.
RenderDemoObjects BuildRenderDemo() {
    RenderDemoObjects out;
    // Runs before BuildHud, which looks up the BallsIcon sprites by name.
    game::RegisterBallIcons();
    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({62, -25, 0});
    light->AddComponent<Light>()->intensity = 0.95f;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 8.33f, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // Narrow screens see more height so the whole table (11.6 units with rails) stays in view.
    cam->orthographicSize = std::max(3.84f, 6.1f / cam->aspect());
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 50;
    cam->backgroundColor = Color(0.05f, 0.08f, 0.14f, 1);
    // Every layer but the HUD's, the exact complement of the HUD camera's mask.
    cam->cullingMask = ~(1 << kUILayer);
    out.tableCamera = camGo;

    BuildTable();
    BuildBalls(out);
    BuildHud(out);
    return out;
}

}  // namespace demo
