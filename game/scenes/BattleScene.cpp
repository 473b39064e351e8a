#include "game/core/CameraRoles.h"
#include "game/scenes/BattleScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StartupTrace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/TableArt.h"
#include "game/control/PoolCue.h"
#include "game/meta/AchieveRecords.h"
#include "game/scenes/BallBody.h"
#include "game/scenes/BallNumbers.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/TableLook.h"
#include "game/scenes/MissionTable.h"
#include "game/scenes/TableMaterials.h"
#include "game/table/BallShadowRenderer.h"
#include "game/table/BallStorageRack.h"
#include "game/table/Constraint.h"
#include "game/table/FixedTimeBalance.h"
#include "game/table/Follower.h"
#include "game/table/GameManager.h"
#include "game/table/LightSource.h"
#include "game/table/PocketParts.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/scenes/DebugAids.h"
#include "game/table/SceneInitialization.h"
#include "game/core/TableGeometry.h"
#include "game/table/TableProfile.h"
#include "game/table/WhiteBall.h"
#include "game/ui/RatioAdapter.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace TG = TableGeometry;

namespace {

int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

GameObject* Make(const std::string& name, Transform* parent, const Vector3& worldPos = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(worldPos);
    return go;
}

engine::BoxCollider* AddBox(GameObject* go, const Vector3& size, bool trigger = false) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// The table's pieces never move: they go into the table camera's cached layer.
void AddMesh(GameObject* go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, bool still = true) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->cached = still;
}

struct Builder {
    BattleSceneOptions options;
    GameObject* root = nullptr;
    TableMaterials mats;
    BallNumbers* numbers = nullptr;  // the balls' number discs (visuals only)

    // A solid box between two corners (world, axis aligned).
    GameObject* Slab(const std::string& name, Transform* parent, Vector3 lo, Vector3 hi, int layer,
                     const std::shared_ptr<engine::PhysicMaterial>& pm, std::shared_ptr<engine::Material> look) {
        GameObject* go = Make(name, parent, (lo + hi) * 0.5f);
        go->SetLayer(layer);
        auto* box = AddBox(go, hi - lo);
        box->SetMaterial(pm);
        if (options.visuals && look) AddMesh(go, engine::Mesh::Box(hi - lo), look);
        return go;
    }

    // A cushion along the nose segment p0..p1 whose inner face looks along `inward`: a long box
    // leaning so that its lower inner edge is the nose.
    GameObject* Cushion(const std::string& name, Transform* parent, Vector3 p0, Vector3 p1, Vector3 inward) {
        const Vector3 along = p1 - p0;
        const float len = engine::Magnitude(along);
        const float yaw = std::atan2(-inward.x, -inward.z) * engine::Mathf::Rad2Deg;  // local -z = inward
        const engine::Quaternion rot = engine::AngleAxis(yaw, engine::Vec3::up) * engine::AngleAxis(-TG::NoseTilt, engine::Vec3::right);
        const float a = -TG::NoseTilt * engine::Mathf::Deg2Rad;
        const float h = TG::CushionHeight, t = TG::CushionDepth;
        // The lower inner edge relative to the box centre, in the yawed frame (local +z outward).
        const Vector3 edge(0.0f, -h / 2 * std::cos(a) + t / 2 * std::sin(a), -h / 2 * std::sin(a) - t / 2 * std::cos(a));
        const Vector3 mid = (p0 + p1) * 0.5f;
        const engine::Quaternion yawOnly = engine::AngleAxis(yaw, engine::Vec3::up);
        const Vector3 centre = Vector3(mid.x, TG::NoseHeight, mid.z) - yawOnly * edge;
        GameObject* go = Make(name, parent, centre);
        go->transform()->SetRotation(rot);
        go->SetLayer(Layer("Outline"));
        auto* box = AddBox(go, {len, h, t});
        box->SetMaterial(mats.cushion);
        // Drawn by the table's look (TableLook), which shapes the cushions' tops and jaws.
        // Below the nose a set-back wall closes the gap to the cloth, only as long as the cushion so
        // the pocket openings stay open. Balls on the cloth never reach it, but low rays do: it is
        // part of the same cushion and carries its name.
        const Vector3 out = -engine::Normalized(inward);
        // It rises into the nose so that no ray slips between the two.
        const float baseTop = TG::NoseHeight + 0.04f;
        GameObject* base = Make(name, parent, Vector3(mid.x, baseTop * 0.5f, mid.z) + out * 0.2f);
        base->transform()->SetRotation(yawOnly);
        base->SetLayer(Layer("Outline"));
        AddBox(base, {len, baseTop, 0.3f})->SetMaterial(mats.cushion);
        return go;
    }

    void Cloth(Transform* table) {
        const float X = TG::HalfLength + TG::RailOuter + 0.3f, Z = TG::HalfWidth + TG::RailOuter + 0.3f;
        const float L = TG::HalfLength, W = TG::HalfWidth, cc = TG::CornerCut;
        const float mc = TG::MiddleCutHalfWidth, md = TG::MiddleCutDepth;
        const float y0 = -0.12f, y1 = 0.0f;
        int n = 0;
        auto piece = [&](float x0, float z0, float x1, float z1) {
            GameObject* cloth = Slab("Cloth" + std::to_string(n++), table, {x0, y0, z0}, {x1, y1, z1}, Layer("Table"), mats.cloth, nullptr);
            // A ball resting exactly on the cloth stays held by it whatever the rounding of its height.
            cloth->GetComponent<engine::BoxCollider>()->SetContactOffset(1e-4f);
        };
        // One band runs the whole length: a seam across the bed would nudge every slow ball that
        // rolls over it. The other pieces meet it close to the long cushions.
        piece(-X, -W + cc, X, W - cc);
        for (float s : {1.0f, -1.0f}) {
            const float zIn = s * (W - cc), zOut = s * Z, zNotch = s * (W - md);
            piece(-L + cc, std::min(zIn, zOut), -mc, std::max(zIn, zOut));
            piece(mc, std::min(zIn, zOut), L - cc, std::max(zIn, zOut));
            piece(-mc, std::min(zIn, zNotch), mc, std::max(zIn, zNotch));
        }
        if (options.visuals) {
            // One cloth picture over the whole bed; the holes are drawn on top of it.
            GameObject* bed = Make("ClothSurface", table, {0, -0.001f, 0});
            AddMesh(bed, engine::Mesh::Plane(2 * (L + 0.25f), 2 * (W + 0.25f)), mats.clothLook);
            if (auto* profile = table->gameObject()->GetComponent<TableProfile>())
                profile->m_SurfaceProfile.emplace_back(bed->GetComponent<engine::MeshRenderer>());
        }
    }

    void Rails(Transform* table) {
        GameObject* rails = Make("Rails", table);
        const float L = TG::HalfLength, W = TG::HalfWidth, cm = TG::CornerMouth, mm = TG::MiddleMouth;
        Cushion("Rail_TopLeft", rails->transform(), {-L + cm, 0, W}, {-mm, 0, W}, {0, 0, -1});
        Cushion("Rail_TopRight", rails->transform(), {mm, 0, W}, {L - cm, 0, W}, {0, 0, -1});
        Cushion("Rail_BottomLeft", rails->transform(), {-L + cm, 0, -W}, {-mm, 0, -W}, {0, 0, 1});
        Cushion("Rail_BottomRight", rails->transform(), {mm, 0, -W}, {L - cm, 0, -W}, {0, 0, 1});
        Cushion("Rail_Left", rails->transform(), {-L, 0, -W + cm}, {-L, 0, W - cm}, {1, 0, 0});
        Cushion("Rail_Right", rails->transform(), {L, 0, -W + cm}, {L, 0, W - cm}, {-1, 0, 0});

        // Outside the cushions the wooden rail catches anything that jumps; it is not a cushion. Its
        // inner face is also the back of every pocket, so it is dead: a fast ball that crosses a hole
        // stops against it and drops instead of rattling back out onto the table.
        // Casts see only the pieces behind the pockets (an aim into a pocket ends there); behind the
        // cushions the rail is on "Ignore Raycast", so a ray through a ball ends at the cushion.
        const float ro = TG::RailOuter, wood = 0.45f;
        const float fz = W + ro, fx = L + ro, fh = wood;
        const float back = 0.5f;  // how far a pocket's back reaches along the rail from the pocket
        const int outline = Layer("Outline"), noCasts = Layer("Ignore Raycast");
        for (float sz : {1.0f, -1.0f}) {
            const char* side = sz > 0 ? "Top" : "Bottom";
            const float z0 = std::min(sz * (fz - 0.2f), sz * (fz + 0.1f)), z1 = std::max(sz * (fz - 0.2f), sz * (fz + 0.1f));
            const float xs[] = {-fx - 0.3f, -L + back, -back, back, L - back, fx + 0.3f};
            for (int i = 0; i < 5; ++i) {
                const bool pocketBack = i % 2 == 0;
                Slab(std::string(pocketBack ? "PocketBack_" : "Frame_") + side + "_" + std::to_string(i), rails->transform(),
                     {xs[i], 0, z0}, {xs[i + 1], fh, z1}, pocketBack ? outline : noCasts, mats.pocket, nullptr);
            }
        }
        for (float sx : {1.0f, -1.0f}) {
            const char* side = sx > 0 ? "Right" : "Left";
            const float x0 = std::min(sx * (fx - 0.2f), sx * (fx + 0.1f)), x1 = std::max(sx * (fx - 0.2f), sx * (fx + 0.1f));
            const float zs[] = {-fz, -W + back, W - back, fz};
            for (int i = 0; i < 3; ++i) {
                const bool pocketBack = i != 1;
                Slab(std::string(pocketBack ? "PocketBack_" : "Frame_") + side + "_" + std::to_string(i), rails->transform(),
                     {x0, 0, zs[i]}, {x1, fh, zs[i + 1]}, pocketBack ? outline : noCasts, mats.pocket, nullptr);
            }
        }
        // An invisible fence above the wooden rail: a ball that jumps the cushion in a wild shot
        // lands back on the table instead of on the floor. Not a cushion by name, and on a layer
        // that no aim or placement cast looks at.
        const float fence = 1.5f;
        Slab("Fence_Top", rails->transform(), {-fx - 0.3f, fh, fz - 0.2f}, {fx + 0.3f, fence, fz + 0.1f}, noCasts, mats.pocket, nullptr);
        Slab("Fence_Bottom", rails->transform(), {-fx - 0.3f, fh, -fz - 0.1f}, {fx + 0.3f, fence, -fz + 0.2f}, noCasts, mats.pocket, nullptr);
        Slab("Fence_Left", rails->transform(), {-fx - 0.1f, fh, -fz}, {-fx + 0.2f, fence, fz}, noCasts, mats.pocket, nullptr);
        Slab("Fence_Right", rails->transform(), {fx - 0.2f, fh, -fz}, {fx + 0.1f, fence, fz}, noCasts, mats.pocket, nullptr);
        // The frame the player sees is the table's look (TableLook).
    }

    struct PocketSpec {
        PocketIndexes index;
        Vector3 hole;
        Vector3 outward;
    };

    void Pocket(Transform* parent, const PocketSpec& s) {
        const std::string n = PocketTrigger::PocketName(s.index);
        const Vector3 o = engine::Normalized(s.outward);
        const float yaw = std::atan2(o.x, o.z) * engine::Mathf::Rad2Deg;
        const engine::Quaternion yawQ = engine::AngleAxis(yaw, engine::Vec3::up);
        GameObject* pocketRoot = Make(n, parent, s.hole);
        pocketRoot->transform()->SetRotation(yawQ);

        // The pocket body: a ramp under the hole that a dropping ball lands on and rolls off.
        GameObject* body = Make("Pocket_" + n, pocketRoot->transform(), s.hole + o * 0.15f + Vector3(0, -0.45f, 0));
        body->transform()->SetRotation(yawQ * engine::AngleAxis(30.0f, engine::Vec3::right));
        body->SetLayer(Layer("Pocket"));
        AddBox(body, {0.9f, 0.1f, 1.0f})->SetMaterial(mats.pocket);

        // The recycler takes in everything that leaves the ramp, however fast, and a floor below it
        // stops anything that could still get past: no ball leaves a pocket except as a pot.
        GameObject* recycler = Make("Recycler_" + n, pocketRoot->transform(), s.hole + o * 0.7f + Vector3(0, -1.05f, 0));
        recycler->transform()->SetRotation(yawQ);
        recycler->SetLayer(Layer("Trigger"));
        AddBox(recycler, {1.6f, 1.1f, 1.9f}, true);
        GameObject* catchFloor = Make("PocketFloor_" + n, pocketRoot->transform(), s.hole + o * 0.7f + Vector3(0, -1.65f, 0));
        catchFloor->transform()->SetRotation(yawQ);
        catchFloor->SetLayer(Layer("Pocket"));
        AddBox(catchFloor, {1.8f, 0.1f, 2.1f})->SetMaterial(mats.pocket);
        recycler->AddComponent<PoolRecycler>();

        GameObject* aim = Make("AimPoint_" + n, pocketRoot->transform(), Vector3(s.hole.x, TG::BallRadius, s.hole.z) - o * 0.15f);

        // Children the pocket finds by name. They hang under the tilted body, so place them in world.
        auto child = [&](const char* name, const Vector3& at) {
            GameObject* c = GameObject::Create(name, body->transform());
            c->transform()->SetPosition(at);
            c->transform()->SetRotation(yawQ);
            return c;
        };
        // The hole's centre at the height of a ball's centre: the opponent's rays start here and
        // run level through the balls to the cushions behind them.
        child("RealPosition", {s.hole.x, TG::BallRadius, s.hole.z});
        for (const char* mark : {"PunishmentSprite", "RewardSprite"}) {
            GameObject* m = child(mark, Vector3(s.hole.x, 0.004f, s.hole.z) - o * 0.05f);
            if (options.visuals) {
                m->transform()->SetRotation(engine::QuatFromEuler({90, 0, 0}));
                auto* sr = m->AddComponent<engine::SpriteRenderer>();
                sr->sprite = engine::Sprite::Ring(0.18f);
                sr->color = mark[0] == 'P' ? engine::Color(0.95f, 0.25f, 0.2f, 0.9f) : engine::Color(0.3f, 0.9f, 0.4f, 0.9f);
                sr->size = {TG::HoleRadius * 2.4f, TG::HoleRadius * 2.4f};
            }
        }
        GameObject* block = child("BlockOff", Vector3(s.hole.x, 0.12f, s.hole.z) - o * 0.2f);
        block->SetLayer(Layer("Outline"));
        AddBox(block, {0.7f, 0.24f, 0.1f})->SetMaterial(mats.cushion);
        if (options.visuals) AddMesh(block, engine::Mesh::Box({0.7f, 0.24f, 0.1f}), mats.woodLook);

        // The pocket finds its children and its recycler when it wakes, so it is set up asleep.
        body->SetActive(false);
        auto* trigger = body->AddComponent<PocketTrigger>();
        trigger->m_PocketIndex = s.index;
        trigger->m_RefTrans = recycler->transform();
        trigger->m_PointerTransform = aim->transform();
        body->SetActive(true);

        // The mouth lies over the hole itself: a ball reaches it only once its centre has passed the
        // cloth's edge (its near face is a radius beyond the edge), so it only hurries a ball that is
        // dropping anyway and never pulls in one that rests on the lip or rolls past it.
        GameObject* mouth = Make("Mouth_" + n, pocketRoot->transform(), Vector3(s.hole.x, TG::BallRadius, s.hole.z) - o * 0.06f);
        mouth->transform()->SetRotation(yawQ * engine::AngleAxis(180.0f, engine::Vec3::up));  // forward faces the table
        mouth->SetLayer(Layer("Trigger"));
        AddBox(mouth, {0.36f, 0.2f, 0.12f}, true);
        mouth->AddComponent<PocketMouth>()->m_SpeedThreshold = 4.0f;  // squared: below 2 units/s

        Jaws(pocketRoot->transform(), s, trigger);
    }

    // The cushion ends at a pocket: short noses angled into the hole that bend balls towards it.
    void Jaws(Transform* parent, const PocketSpec& s, PocketTrigger* pocket) {
        const float L = TG::HalfLength, W = TG::HalfWidth, cm = TG::CornerMouth, mm = TG::MiddleMouth;
        const std::string n = PocketTrigger::PocketName(s.index);
        struct Seg { Vector3 a, b, inward; };
        std::vector<Seg> segs;
        const float sx = s.hole.x > 0.01f ? 1.0f : (s.hole.x < -0.01f ? -1.0f : 0.0f);
        const float sz = s.hole.z > 0 ? 1.0f : -1.0f;
        const float jaw = 0.16f;
        if (sx != 0.0f) {
            const Vector3 endLong(sx * (L - cm), 0, sz * W), endShort(sx * L, 0, sz * (W - cm));
            const Vector3 d = engine::Normalized(Vector3(sx, 0, sz));
            segs.push_back({endLong, endLong + d * jaw, engine::Normalized(Vector3(sx, 0, -sz))});
            segs.push_back({endShort, endShort + d * jaw, engine::Normalized(Vector3(-sx, 0, sz))});
        } else {
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 end(side * mm, 0, sz * W);
                const Vector3 d = engine::Normalized(Vector3(side * 0.35f, 0, sz));
                segs.push_back({end, end + d * jaw, engine::Normalized(Vector3(-side, 0, -sz * 0.35f))});
            }
        }
        int k = 0;
        for (const Seg& g : segs) {
            GameObject* j = Cushion("RailJaw_" + n + "_" + std::to_string(k++), parent, g.a, g.b, g.inward);
            auto* cc = j->AddComponent<CornerCollision>();
            cc->m_TargetPocket = pocket;
        }
    }

    GameObject* Ball(Transform* parent, int id) {
        const bool cue = id == 0;
        // Each ball starts on its own spot (racking reshuffles them), so no two bodies overlap.
        const Vector3 start = cue ? TG::CueBallSpot() : Pools::RackPosition(id, TG::BlackSpot(), 2.0f * (TG::BallRadius + 0.0001f));
        GameObject* go = Make(cue ? "WhiteBall" : "Ball" + std::to_string(id), parent, start);
        go->SetTag("Ball");
        go->SetLayer(Layer(cue ? "WhiteBall" : "Ball"));
        BallBodyDef def;
        def.material = mats.ball;
        def.visuals = options.visuals;
        if (options.visuals) {
            def.look = mats.BallLook(id);
            def.shadow = mats.shadowSprite;
            def.glint = mats.glintSprite;
        }
        if (numbers) def.decorate = [&](engine::MeshRenderer* mr) { numbers->Attach(mr, id, mats.BallLook(id)); };
        BuildBallBody(go, def);
        if (cue) {
            auto* c = go->AddComponent<Constraint>();
            // Anywhere on the bed for ball in hand; behind the head string for the break.
            c->m_Min = {-TG::HalfLength, 0, -TG::HalfWidth};
            c->m_Max = {TG::HalfLength, 0, TG::HalfWidth};
            c->m_FirstRoundMin = {-TG::HalfLength, 0, -TG::HalfWidth};
            c->m_FirstRoundMax = {-TG::HalfLength * 0.5f, 0, TG::HalfWidth};
        }
        PoolBall* ball = cue ? static_cast<PoolBall*>(go->AddComponent<WhiteBall>()) : go->AddComponent<OBall>();
        ball->m_BallID = id;
        ball->ballType = cue ? BallType::WHITE : id < 8 ? BallType::SOLID : id == 8 ? BallType::BLACK : BallType::STRIPE;
        ball->m_MaxYAxis = TG::BallRadius;
        return go;
    }

    void Cue(Transform* parent) {
        GameObject* cue = Make("Cue", parent, TG::CueBallSpot());
        cue->transform()->SetEulerAngles({0, 90, 0});  // towards the rack, as a reset cue points
        // 0.0125 cue units are one ball radius: the fire point (0, 0, -0.013) sits just behind the
        // ball and a full spin offset of 0.006 lands half a radius off centre.
        cue->transform()->SetLocalScale(Vector3(TG::BallRadius / 0.0125f));
        GameObject* fire = GameObject::Create("FirePoint", cue->transform());
        fire->transform()->SetLocalPosition({0, 0, -0.013f});
        GameObject* siding = GameObject::Create("SidingPoint", fire->transform());
        auto* pc = cue->AddComponent<PoolCue>();
        pc->m_FirePoint = fire->transform();
        pc->m_SidingPoint = siding->transform();
        pc->layerMask = engine::LayerMask::GetMask("Ball", "Outline");
        // The cue the player sees is the HUD's flat cue, which pulls back and strikes; this one
        // only aims and fires.
    }

    GameObject* Rack(Transform* rackRoot) {
        GameObject* rack = GameObject::Create("BallStorageRack", rackRoot);
        rack->transform()->SetLocalPosition({5.725f, -3.271f, -0.354f});
        rack->transform()->SetLocalEulerAngles({0, 185.7989f, 0});
        const float len = 4.2f, inner = TG::BallRadius * 2.0f + 0.02f;
        // The tray stands beyond the right rail, which casts pass through: on "Ignore Raycast" the
        // computer's aim and rebound casts end at the table's own cushions, never at the tray.
        const int noCasts = engine::LayerMask::NameToLayer("Ignore Raycast");
        auto part = [&](const char* name, Vector3 local, Vector3 size, Vector3 euler = Vector3(0.0f)) {
            GameObject* p = GameObject::Create(name, rack->transform());
            p->SetLayer(noCasts);
            p->transform()->SetLocalPosition(local);
            p->transform()->SetLocalEulerAngles(euler);
            AddBox(p, size)->SetMaterial(mats.rack);
            // A felt-lined trough in a wooden frame.
            if (options.visuals) AddMesh(p, engine::Mesh::Box(size), std::string(name) == "RackFloor" ? mats.rackLook : mats.woodLook);
            return p;
        };
        // A gently sloped trough running along the rack's local z, with the stop at its far end.
        part("RackFloor", {0, -0.05f, 0}, {inner + 0.1f, 0.1f, len}, {-1.5f, 0, 0});
        part("RackWallA", {inner * 0.5f + 0.05f, 0.1f, 0}, {0.1f, 0.3f, len});
        part("RackWallB", {-inner * 0.5f - 0.05f, 0.1f, 0}, {0.1f, 0.3f, len});
        part("Destination", {0, 0.1f, len * 0.5f + 0.05f}, {inner + 0.2f, 0.3f, 0.1f});
        part("RackBack", {0, 0.1f, -len * 0.5f - 0.05f}, {inner + 0.2f, 0.3f, 0.1f});
        // Under the trough only: wider, it reached under the corner pockets and stopped balls dead
        // on their way to the recycler.
        GameObject* bottom = GameObject::Create("StorageBottom", rack->transform());
        bottom->SetLayer(noCasts);
        bottom->transform()->SetLocalPosition({0, -0.35f, 0});
        AddBox(bottom, {inner + 0.3f, 0.1f, len + 0.2f})->SetMaterial(mats.rack);
        bottom->AddComponent<StorageBottom>();
        GameObject* init = GameObject::Create("InitPoint", rack->transform());
        init->transform()->SetLocalPosition({0, TG::BallRadius + 0.06f, -len * 0.5f + 0.2f});
        GameObject* force = GameObject::Create("ForcePoint", rack->transform());
        force->transform()->SetLocalPosition({0, TG::BallRadius + 0.06f, -len * 0.5f + 1.2f});
        auto* r = rack->AddComponent<BallStorageRack>();
        r->m_InitTrans = init->transform();
        r->m_ForcePointTrans = force->transform();
        r->m_BallMaxSpeed = 3.0f;
        r->m_BallInitForceStrength = 2.5f;
        return rack;
    }
};

}  // namespace

void ApplyTablePhysicsSettings() {
    engine::Physics::SetGravity({0, -41.2f, 0});
    engine::Physics::SetBounceThreshold(0.02f);
    engine::Physics::SetDefaultSolverIterations(10);
    engine::Physics::SetQueriesHitTriggers(false);
    // Ball against ball: solved at the moment of touch, with the throw friction of real balls,
    // which falls with the slip speed v at the contact: 0.00995 + 0.108·e^(−1.088·v), v in m/s.
    // The table's gravity (41.2 for 9.81 m/s²) makes a unit 0.238 m.
    engine::SphereImpacts impacts;
    impacts.enabled = true;
    impacts.frictionBase = 0.00995f;
    impacts.frictionPeak = 0.108f;
    impacts.frictionFalloff = 1.088f * (9.81f / 41.2f);
    // Two real balls stay in contact for about 0.2 ms: what touches within that is one blow, so
    // a break spreads the rack.
    impacts.contactTime = 0.0002f;
    engine::Physics::SetSphereImpacts(impacts);
    // Balls sitting in the storage rack or the pockets never disturb the table.
    const int ball = engine::LayerMask::NameToLayer("Ball"), white = engine::LayerMask::NameToLayer("WhiteBall");
    const int trig = engine::LayerMask::NameToLayer("Trigger");
    engine::Physics::IgnoreLayerCollision(trig, trig, true);
    (void)ball;
    (void)white;
}

void BuildBattleScene(const BattleSceneOptions& options) {
    ApplyTablePhysicsSettings();
    Builder b;
    b.options = options;
    b.mats = TableMaterials::Make(options.visuals);
    engine::StartupTrace::Mark("table materials");

    GameObject* root = GameObject::Create("8Ball");
    b.root = root;
    GameObject* table = Make("Table", root->transform());
    auto* profile = table->AddComponent<TableProfile>();
    profile->m_Colors = {ClothGreen(), ClothBlue(), engine::Color(0.55f, 0.12f, 0.16f, 1)};
    b.Cloth(table->transform());
    b.Rails(table->transform());
    if (options.visuals) BuildTableLook(table->transform(), b.mats);
    engine::StartupTrace::Mark("table look");

    GameObject* pockets = Make("Pockets", table->transform());
    const float L = TG::HalfLength, W = TG::HalfWidth, co = TG::CornerHoleOffset, mo = TG::MiddleHoleOffset;
    const std::array<Builder::PocketSpec, 6> specs = {{
        {TopLeft, {-L - co, 0, W + co}, {-1, 0, 1}},
        {TopCenter, {0, 0, W + mo}, {0, 0, 1}},
        {TopRight, {L + co, 0, W + co}, {1, 0, 1}},
        {BottomLeft, {-L - co, 0, -W - co}, {-1, 0, -1}},
        {BottomCenter, {0, 0, -W - mo}, {0, 0, -1}},
        {BottomRight, {L + co, 0, -W - co}, {1, 0, -1}},
    }};
    for (const auto& s : specs) b.Pocket(pockets->transform(), s);

    // Anything that leaves the table lands here instead of falling for ever.
    b.Slab("Floor", root->transform(), {-40, -3.2f, -40}, {40, -3.0f, 40}, engine::LayerMask::NameToLayer("Default"), b.mats.pocket, nullptr);

    GameObject* spots = Make("Spots", table->transform());
    GameObject* cueOrigin = Make("CueBallOrigin", spots->transform(), TG::CueBallSpot());
    GameObject* blackOrigin = Make("Black8Origin", spots->transform(), TG::BlackSpot());
    GameObject* centerOrigin = Make("CenterOrigin", spots->transform(), {0, TG::BallRadius, 0});

    GameObject* balls = Make("Balls", root->transform());
    if (options.visuals) b.numbers = balls->AddComponent<BallNumbers>();
    for (int id = 0; id <= 15; ++id) b.Ball(balls->transform(), id);
    b.Cue(root->transform());
    engine::StartupTrace::Mark("balls and cue");

    GameObject* lightGo = Make("Light", root->transform(), {-2.0f, 10.0f, 2.0f});
    lightGo->transform()->LookAt({0.5f, 0.0f, -0.5f});
    lightGo->AddComponent<LightSource>();
    if (options.visuals) {
        auto* light = lightGo->AddComponent<engine::Light>();
        // A ball that drops into a pocket goes dark as it sinks.
        light->depthFade = 1.4f;
    }

    // The camera hangs under a rig so that its local positions frame the table.
    // The camera fit places the camera in the world; the rig only groups it.
    GameObject* rig = Make("CameraRoot", root->transform(), {-3.54f, 0, -3.11f});
    GameObject* camGo = GameObject::Create("TableCamera", rig->transform());
    camGo->transform()->SetLocalPosition({3.54f, 8.33f, 3.11f});
    camGo->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->role = CameraRoles::Table;
    cam->orthographic = true;
    cam->orthographicSize = 3.84f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 30.0f;
    cam->backgroundColor = engine::Color(0.06f, 0.09f, 0.15f, 1);
    // The camera fit's rack positions are relative to this anchor, which sits so that the rack
    // clears the wooden rail at either placement.
    GameObject* rackRoot = Make("RackRoot", root->transform(), {0.625f, 3.271f, 0.35f});
    GameObject* rack = b.Rack(rackRoot->transform());
    auto* adapter = camGo->AddComponent<RatioAdapter>();
    adapter->m_StorageRack = rack->transform();
    adapter->Apply(engine::Screen::aspect());

    GameObject* slot = Make("TemporarySlot", root->transform(), {0, -2.0f, 6.0f});
    slot->AddComponent<TemporarySlot>();

    // Managers last: Pools finds everything above when it is created.
    GameObject* poolsGo = Make("Pools", root->transform());
    auto* pools = poolsGo->AddComponent<Pools>();
    pools->m_CueBallOrigin = cueOrigin->transform();
    pools->m_Black8Origin = blackOrigin->transform();
    pools->m_CenterOrigin = centerOrigin->transform();
    pools->m_Table = profile;
    pools->Collect();
    root->AddComponent<FixedTimeBalance>();
    auto* init = root->AddComponent<SceneInitialization>();
    init->clipNames = {"CollideBallHigh", "CollideBallMedium", "CollideBallLow",   "CollideBallTiny",
                       "CollideRailHigh", "CollideRailMedium", "CollideRailLow",   "CollideRailTiny",
                       "ShootHigh",       "ShootMedium",       "ShootLow",         "ShootTiny",
                       "Pocket",          "Ready",             "Clock"};
    BuildMissionTable(options);
    root->AddComponent<GameManager>();
    engine::StartupTrace::Mark("rules and managers");
    BuildBattleHud({options.visuals});
    engine::StartupTrace::Mark("battle HUD");
    AchieveRecords::ListenToBattle();
    if (options.visuals) BuildDebugAids();
}

}  // namespace game
