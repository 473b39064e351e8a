/*
 * Receives log entries through a hook set in Awake and keeps the latest as a string, which
 * LateUpdate copies to the text.
 */
#include "game/diag/Label.h"

#include "engine/ui/Text.h"

namespace game {

void Label::Awake() {
    engine::Handle<Label> self(this);
    engine::PlatformLog::SetHook([self](const std::string& m, const std::string& s, engine::LogType k) {
        if (Label* l = self.Get()) l->LogCallback(m, s, k);
    });
}

void Label::LogCallback(const std::string&, const std::string& stackTrace, engine::LogType kind) {
    stringToEdit = std::string(engine::PlatformLog::TypeName(kind)) + ":" + stackTrace;
    engine::PlatformLog::Log("STRING:" + stringToEdit);
}

// The GUI pass: the overlay's text shows the string.
void Label::LateUpdate() {
    // The text is set only when it differs, and an empty string leaves the existing text standing.
    if (engine::Text* t = m_Text.Get(); t && t->text() != stringToEdit && !stringToEdit.empty()) t->SetText(stringToEdit);
}

}  // namespace game
