/*
 * Copies the reference object's position after the frame's updates, while the rotation stays as
 * Awake found it.
 */
#include "game/table/Follower.h"

#include "engine/core/GameObject.h"
#include "game/core/Headless.h"

namespace game {

void Follower::Awake() {
    // Read before Close, so a follower that starts closed still has its rotation when Open is
    // called later.
    m_Rotation = transform()->rotation();
    if (m_DisableAtAwake) Close();
}

void Follower::LateUpdate() {
    if (!WorldDraws()) return;  // it only places a picture
    // With no reference set, or after it is destroyed, the object stays where it is.
    if (engine::Transform* ref = m_RefObject.Get()) {
        transform()->SetPosition(ref->position() + m_Offset);
        transform()->SetRotation(m_Rotation);
    }
}

void Follower::Close() {
    gameObject()->SetActive(false);
    SetEnabled(false);
}

void Follower::Open() {
    gameObject()->SetActive(true);
    SetEnabled(true);
}

}  // namespace game
