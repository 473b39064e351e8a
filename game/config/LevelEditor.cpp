/*
 * Turns the level nodes below this object into text and writes it to a file when S goes down.
 * Update calls Save, which opens the file first and then streams in what ExportText builds from
 * the nodes' ids and anchored positions. Nothing is kept between exports; each one replaces the
 * file's old content.
 */
#include "game/config/LevelEditor.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LevelIndex.h"

namespace game {

namespace {
// A float as its shortest decimal ("12.5", "-3").
std::string Number(float v) {
    // to_chars writes no terminator, so the string must end at r.ptr; it also ignores the locale,
    // so the decimal mark stays a point.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void LevelEditor::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) Save();
}

std::string LevelEditor::ExportText() const {
    std::vector<LevelIndex*> nodes = gameObject()->GetComponentsInChildren<LevelIndex>(true);
    // Nodes that share an id keep the order in which they were found.
    std::stable_sort(nodes.begin(), nodes.end(), [](const LevelIndex* x, const LevelIndex* y) { return x->id - y->id < 0; });
    std::string out;
    for (const LevelIndex* node : nodes) {
        const auto* rt = node->GetComponent<engine::RectTransform>();
        const engine::Vector2 p = rt ? rt->anchoredPosition() : engine::Vector2(0.0f);
        out += "<level>\n<id>" + std::to_string(node->id) + "</id>\n<x>" + Number(p.x) + "</x>\n<y>" + Number(p.y) +
               "</y>\n</level>\n";
    }
    return out;
}

bool LevelEditor::Save(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        engine::LoggerHelper::Error("level editor: cannot write " + path, false);
        return false;
    }
    file << ExportText();
    if (!file) return false;
    engine::LoggerHelper::Info(" save finish! ", false);
    return true;
}

}  // namespace game
