/*
 * Assembles one ball on a given object: physics first, then the named children, then the optional
 * visuals, and last the followers and shadow renderer. The children and followers are made with or
 * without visuals, so both kinds of table have the same hierarchy.
 */
#include "game/scenes/BallBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameConfig.h"
#include "game/core/TableGeometry.h"
#include "game/table/BallShadowRenderer.h"
#include "game/table/Follower.h"

namespace game {

namespace TG = TableGeometry;
using engine::GameObject;

void BuildBallBody(GameObject* go, const BallBodyDef& def) {
    auto* sc = go->AddComponent<engine::SphereCollider>();
    sc->SetRadius(TG::BallRadius);
    sc->SetMaterial(def.material);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(3.0f);
    // Continuous collision keeps a fast ball from passing through an obstacle between two physics
    // steps; both values scale with the ball.
    body->SetContinuousCollision(TG::BallRadius, TG::BallRadius * 0.5f);
    GameObject* shadow = GameObject::Create("Shadow", go->transform());
    GameObject* shadowRenderer = GameObject::Create("Renderer", shadow->transform());
    // Sits 0.003 above the ball's lowest point, so the shadow does not share a plane with the
    // surface the ball rests on.
    shadowRenderer->transform()->SetLocalPosition({0, -TG::BallRadius + 0.003f, 0});
    GameObject* light = GameObject::Create("RefLight", go->transform());
    GameObject* silhouette = GameObject::Create("Silhouette", go->transform());
    GameObject::Create("Focus", go->transform());
    if (def.visuals) {
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->mesh = engine::Mesh::Sphere(TG::BallRadius, 32, 16);
        mr->material = def.look;
        mr->cached = false;  // it rolls
        if (def.decorate) def.decorate(mr);
        // Comes after decorate, which therefore places its parts on an unturned ball.
        go->transform()->SetRotation(engine::QuatFromEuler({-90, 0, 0}));
        shadowRenderer->transform()->SetLocalRotation(engine::QuatFromEuler({90, 0, 0}));
        auto* sr = shadowRenderer->AddComponent<engine::SpriteRenderer>();
        sr->sprite = def.shadow;
        sr->color = engine::Colors::white;  // the picture carries its own darkness
        // Three radii across is one and a half times the ball's width, so the shadow's picture
        // reaches past the ball.
        sr->size = {TG::BallRadius * 3.0f, TG::BallRadius * 3.0f};
        sr->sortingOrder = -5;
        auto* glint = light->AddComponent<engine::SpriteRenderer>();
        glint->sprite = def.glint;
        glint->color = engine::Color(1, 1, 1, 0.8f);
        glint->size = {TG::BallRadius * 0.7f, TG::BallRadius * 0.7f};
        // A world rotation, so the turn just given to the parent ball does not add to it.
        light->transform()->SetRotation(engine::QuatFromEuler({90, 0, 0}));
    }
    auto* follow = light->AddComponent<Follower>();
    follow->SetRefObject(go->transform());
    // The height of one radius plus 0.01 puts the light just clear of the ball's top.
    follow->SetOffset({-0.035f, TG::BallRadius + 0.01f, 0.035f});
    silhouette->AddComponent<Follower>()->SetRefObject(go->transform());
    go->AddComponent<BallShadowRenderer>();
}

}  // namespace game
