#include "game/scenes/MissionTable.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/io/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtTexture.h"
#include "game/art/MissionArt.h"
#include "game/art/TableArt.h"
#include "game/config/LevelData.h"
#include "game/core/TableGeometry.h"
#include "game/rules/PoolRulesMission.h"
#include "game/scenes/BallBody.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/TableMaterials.h"
#include "game/table/AbsorbBall.h"
#include "game/table/BallEffectMonitor.h"
#include "game/table/BallShadowRenderer.h"
#include "game/table/BombBall.h"
#include "game/table/DemonBall.h"
#include "game/table/Follower.h"
#include "game/table/JiangYouBall.h"
#include "game/table/SingularityBall.h"
#include "game/table/GameManager.h"
#include "game/table/TableProfile.h"
#include "game/ui/MasseTutorial.h"
#include "game/ui/PoolTutorial.h"
#include "game/ui/Theme.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace TG = TableGeometry;

namespace {

constexpr BallType kKinds[] = {BallType::REDCUSTOM,   BallType::BLUECUSTOM, BallType::YELLOWCUSTOM, BallType::BOMB,
                               BallType::ABSORB,      BallType::SINGULARITY, BallType::JIANGYOU,    BallType::DEMON};

// What this world's templates make: the looks are left out of a headless battle.
struct MissionLooks {
    bool visuals = false;
    std::shared_ptr<engine::PhysicMaterial> ballMaterial;
};
engine::WorldLocal<MissionLooks> s_Looks;

// Painted once per run: the same pixels serve every window battle.
const std::shared_ptr<engine::Material>& BallLook(BallType type) {
    static std::map<BallType, std::shared_ptr<engine::Material>> looks;
    auto& look = looks[type];
    if (!look) {
        look = engine::Material::Create(engine::Colors::white,
                                        MakeTexture(MissionBallTexture(type, 256), std::string("Mission") + LevelData::BallTypeName(type)));
        look->shininess = 80.0f;
        look->specularStrength = 0.6f;
        look->rimStrength = 0.15f;
    }
    return look;
}

const std::shared_ptr<engine::Sprite>& ShadowSprite() {
    static auto s = engine::Sprite::FromTexture(MakeTexture(BallShadow(96), "MissionBallShadow"), "MissionBallShadow");
    return s;
}

const std::shared_ptr<engine::Sprite>& GlintSprite() {
    static auto s = engine::Sprite::FromTexture(MakeTexture(SoftDot(32), "MissionGlint"), "MissionGlint");
    return s;
}

PoolBall* AddBallComponent(GameObject* go, BallType type) {
    switch (type) {
        case BallType::BOMB: return go->AddComponent<BombBall>();
        case BallType::ABSORB: return go->AddComponent<AbsorbBall>();
        case BallType::SINGULARITY: return go->AddComponent<SingularityBall>();
        case BallType::JIANGYOU: return go->AddComponent<JiangYouBall>();
        case BallType::DEMON: return go->AddComponent<DemonBall>();
        default: return go->AddComponent<OBall>();
    }
}

// A mission ball as the table's own balls are made: the same body, collider and children, its own
// look, and the component of its kind added last (it finds its children when it wakes).
GameObject* MakeBall(Transform* parent, BallType type) {
    const MissionLooks& looks = *s_Looks;
    GameObject* go = GameObject::Create(LevelData::BallTypeName(type), parent);
    go->SetTag("Ball");
    go->SetLayer(engine::LayerMask::NameToLayer("Ball"));
    BallBodyDef def;
    def.material = looks.ballMaterial;
    def.visuals = looks.visuals;
    if (looks.visuals) {
        def.look = BallLook(type);
        def.shadow = ShadowSprite();
        def.glint = GlintSprite();
    }
    BuildBallBody(go, def);
    if (type == BallType::BOMB) {
        // The countdown: the bomb moves it onto the HUD when it wakes.
        const Theme& theme = Theme::Get();
        GameObject* label = GameObject::Create("BombTickText", go->transform());
        label->SetLayer(engine::LayerMask::NameToLayer("UI"));
        auto* rt = label->AddComponent<engine::RectTransform>();
        // Its pivot below its rect: the clock stands just above the ball, which stays in sight.
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.35f}, {0, 0}, {80, 40});
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = theme.text.body;
        text->fontStyle = engine::FontStyle::Bold;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        text->color = theme.palette.text;
        text->outlineWidth = 2.0f;
        text->raycastTarget = false;
    }
    PoolBall* ball = AddBallComponent(go, type);
    ball->ballType = type;
    ball->m_MaxYAxis = TG::BallRadius;
    return go;
}

// A pooled effect: bursts with the looks of the kind, switched off by its monitor when done.
GameObject* MakeEffect(Transform* parent, const char* name, float duration, std::initializer_list<void (*)(engine::ParticleBurst&)> styles) {
    GameObject* go = GameObject::Create(name, parent);
    if (s_Looks->visuals) {
        int i = 0;
        for (auto style : styles) {
            GameObject* part = GameObject::Create(std::string(name) + std::to_string(i++), go->transform());
            auto* burst = part->AddComponent<engine::ParticleBurst>();
            style(*burst);
        }
    }
    go->AddComponent<BallEffectMonitor>()->m_Duration = duration;
    return go;
}

void RegisterTemplates() {
    for (BallType type : kKinds)
        engine::Resources::Register(LevelData::BallTypeName(type), [type](Transform* parent) { return MakeBall(parent, type); });
    engine::Resources::Register(BombBall::kEffectTemplate, [](Transform* parent) {
        return MakeEffect(parent, "BombEffect", 2.0f, {StyleExplosionSmoke, StyleExplosion, StyleExplosionCore});
    });
    engine::Resources::Register(AbsorbBall::kEffectTemplate, [](Transform* parent) {
        return MakeEffect(parent, "AbsorbEffect", 0.6f, {StyleAbsorbFlash});
    });
    engine::Resources::Register(SingularityBall::kEffectTemplate, [](Transform* parent) {
        return MakeEffect(parent, "BreakEffect", 0.6f, {StyleBreakFlash});
    });
    // The rules put these over the HUD on levels 1-1 and 2-1.
    engine::Resources::Register(PoolTutorial::kTemplate, PoolTutorial::Build);
    engine::Resources::Register(MasseTutorial::kTemplate, MasseTutorial::Build);
}

// The chapters' cloths: green, blue, indigo. The bed and the cushions
// get a neutral felt so that the chapter's colour is the colour the player sees; the bed's felt is
// darker than the cushions', as on the standard table.
void ChapterCloths() {
    GameObject* tableGo = GameObject::Find("8Ball/Table");
    TableProfile* profile = tableGo ? tableGo->GetComponent<TableProfile>() : nullptr;
    if (!profile) return;
    static const auto bedFelt = MakeTexture(Cloth(512, 256, engine::Color(0.5f, 0.5f, 0.5f, 1)), "MissionBedFelt", true);
    static const auto cushionFelt = MakeTexture(Cloth(256, 64, engine::Color(0.95f, 0.95f, 0.95f, 1)), "MissionCushionFelt", true);
    auto refelt = [](engine::MeshRenderer* r, const std::shared_ptr<engine::Texture>& felt) {
        if (!r || !r->material) return;
        auto m = r->material->Clone();
        m->mainTexture = felt;
        r->material = m;
    };
    for (auto& h : profile->m_SurfaceProfile) refelt(h.Get(), bedFelt);
    // The cushions: their drawn tops, and the rails and jaws at the pockets where those draw.
    for (engine::MeshRenderer* r : tableGo->GetComponentsInChildren<engine::MeshRenderer>()) {
        const std::string& name = r->gameObject()->name();
        if (name != "CushionTops" && name.rfind("Rail_", 0) != 0 && name.rfind("RailJaw_", 0) != 0) continue;
        refelt(r, cushionFelt);
        profile->m_SurfaceProfile.emplace_back(r);
    }
    // The third is an indigo rather than a red: the red scoring and demon balls must stand out on it.
    profile->m_Colors = {ClothGreen(), ClothBlue(), engine::Color(0.36f, 0.28f, 0.56f, 1)};
}

}  // namespace

void BuildMissionTable(const BattleSceneOptions& options) {
    MissionLooks& looks = *s_Looks;
    looks.visuals = options.visuals;
    looks.ballMaterial = TableMaterials::Make(false).ball;
    RegisterTemplates();
    if (options.visuals && GameManager::BattleType() == GameType::Mission) ChapterCloths();
    GameObject* root = GameObject::Find("8Ball");
    GameObject* holder = GameObject::Create("OtherObjects", root ? root->transform() : nullptr);
    (void)holder;
    static_assert(std::string_view(PoolRulesMission::kBallsParent) == "8Ball/OtherObjects");
}

}  // namespace game
