#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PlatformLog.h"

namespace engine {
class Text;
}

namespace game {

// Shows the last platform log entry: its kind and stack trace. Echoes each entry to the plain log
// as "STRING:" + the text; the echo does not come back into the label (the platform does not
// call a hook from inside itself).
class Label : public engine::Component {
public:
    std::string stringToEdit;
    // Where the overlay draws it.
    engine::Handle<engine::Text> m_Text;

    void Awake() override;
    void LateUpdate() override;
    void LogCallback(const std::string& message, const std::string& stackTrace, engine::LogType kind);
    void message(const std::string& text) { stringToEdit = text; }
};

}  // namespace game
