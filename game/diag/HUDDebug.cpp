/*
 * Routes platform log entries into a text through a hook that the first instance installs in
 * Awake. A later instance returns early and leaves both the hook and the registration alone.
 */
#include "game/diag/HUDDebug.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

void HUDDebug::Awake() {
    if (instance()) return;
    // The hook may outlive the component, so it holds a handle and checks it on each entry.
    engine::Handle<HUDDebug> self(this);
    engine::PlatformLog::SetHook([self](const std::string& m, const std::string& s, engine::LogType k) {
        if (HUDDebug* h = self.Get()) h->AppendLog(m, s, k);
    });
    engine::DontDestroyOnLoad(gameObject());
    s_instance = this;
}

void HUDDebug::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void HUDDebug::AppendLog(const std::string&, const std::string& stackTrace, engine::LogType kind) {
    if (engine::Text* t = txtContent.Get()) t->SetText(std::string(engine::PlatformLog::TypeName(kind)) + stackTrace);
}

}  // namespace game
