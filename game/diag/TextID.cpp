/*
 * Start sets the object's text, if it has one, to the configured string for ID.
 */
#include "game/diag/TextID.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"

namespace game {

void TextID::Start() {
    if (auto* t = GetComponent<engine::Text>()) t->SetText(OrvLocalizationConfiguration::GetValue(ID));
}

}  // namespace game
