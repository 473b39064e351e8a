#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PlatformLog.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class Text;
}

namespace game {

// Puts the kind and stack trace of each platform log entry into a text; the first one made keeps
// itself across scenes and takes the log hook.
class HUDDebug : public engine::Component {
public:
    engine::Handle<engine::Text> txtContent;
    static HUDDebug* instance() { return s_instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void AppendLog(const std::string& message, const std::string& stackTrace, engine::LogType kind);

private:
    static inline engine::WorldLocal<engine::Handle<HUDDebug>> s_instance;
};

}  // namespace game
