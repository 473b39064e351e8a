/*
 * Writes the cost, starts the "Show" clip and turns the animator's "Finish" event into onFinish.
 */
#include "game/ui/CountdownText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Text.h"

namespace game {

void CountdownText::Awake() {
    if (!m_Animator) m_Animator = gameObject()->GetComponent<engine::Animator>();
    // The listener keeps a handle, not this, so an event that comes after the component is gone
    // does nothing.
    engine::Handle<CountdownText> h(this);
    if (engine::Animator* a = m_Animator.Get())
        a->AddEventListener("Finish", [h](const std::string&) {
            if (CountdownText* c = h.Get()) c->Finish();
        });
}

void CountdownText::Show(int stamina) {
    if (engine::Text* t = m_PhysicalText.Get()) t->SetText("-" + std::to_string(stamina));
    gameObject()->SetActive(true);
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Show");
}

}  // namespace game
