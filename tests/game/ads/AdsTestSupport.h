#pragma once
// A bare world for the advertising layer: an empty scene with the tables read, a host that either
// is the desktop's stand-in or records what the bridge asks of it, and taps on the ad canvas.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/IAndroidHost.h"
#include "game/config/ConfigReaders.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class RecordingHost : public game::IAndroidHost {
public:
    std::vector<std::pair<std::string, std::string>> calls;
    void Call(const std::string& method, const std::string& argument) override { calls.emplace_back(method, argument); }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == method;
        return n;
    }
};

class AdWorld {
public:
    explicit AdWorld(bool recordHost = false) {
        hw.LoadScene(40, [] { game::EnsureConfigReaders(); });
        if (recordHost) {
            host = std::make_shared<RecordingHost>();
            game::AndroidTool::SetHost(host);
        }
        bridge = game::AndroidTool::single();
        hw.Step();
    }
    // The centre of a UI object on screen (the ad canvas is a screen overlay).
    static engine::Vector2 ScreenOf(engine::GameObject* go) {
        return engine::RectTransformUtility::ScreenRect(go->GetComponent<engine::RectTransform>(), nullptr).center();
    }
    void Tap(engine::GameObject* go) {
        const engine::Vector2 p = ScreenOf(go);
        engine::Input::QueuePointerDown(p);
        hw.Step();
        engine::Input::QueuePointerUp(p);
        hw.Step();
    }

    TempDataDir data;
    HeadlessWorld hw;
    std::shared_ptr<RecordingHost> host;
    game::AndroidTool* bridge = nullptr;
};

}  // namespace testsupport
