/*
 * Turns picture names into sprites, using a folder of PNGs described by one index.json. The index
 * is parsed at the first query and kept in a single shared state, next to the chosen folder and
 * the names already reported as failing. Load looks a name up there, decodes its PNG and builds a
 * new texture and sprite on each successful call, so sharing the result is up to the caller.
 */
#include "engine/render/BakedArt.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Entry {
    int width = 0, height = 0;
    float scale = 1.0f;
    Vector4 border{0.0f};  // left, bottom, right, top in baked pixels
};

struct State {
    std::string root;  // empty: the default
    // Unset until the first query. A failed read is stored as an empty map, so the file is not
    // tried again until SetRoot.
    std::optional<std::map<std::string, Entry>> index;
    std::set<std::string> reported;  // names already logged as missing, so each is logged once
};

State& Get() {
    static State s;
    return s;
}

std::map<std::string, Entry> ReadIndex(const std::string& root) {
    std::map<std::string, Entry> out;
    const std::string file = root + "/index.json";
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        LoggerHelper::Warning("no baked art: " + file + " is missing, so no picture will show (the build's "
                              "pool_art_assets target bakes assets/art)", false);
        return out;
    }
    const std::optional<Json> json = ParseJson(*text);
    if (!json || !json->contains("pictures") || !(*json)["pictures"].is_object()) {
        LoggerHelper::Warning("baked art index " + file + " is not readable; no picture will show", false);
        return out;
    }
    for (const auto& [name, j] : (*json)["pictures"].items()) {
        Entry e;
        ReadJson(j, "width", e.width);
        ReadJson(j, "height", e.height);
        ReadJson(j, "scale", e.scale);
        std::vector<float> b;
        // A border list of any length but four is ignored and the border stays zero.
        if (ReadJson(j, "border", b) && b.size() == 4) e.border = Vector4(b[0], b[1], b[2], b[3]);
        // The negated test also catches NaN. Load multiplies pixelsPerUnit by this scale, so it
        // must be positive.
        if (!(e.scale > 0)) e.scale = 1.0f;
        out[name] = e;
    }
    return out;
}

const std::map<std::string, Entry>& Index() {
    State& s = Get();
    if (!s.index) s.index = ReadIndex(BakedArt::Root());
    return *s.index;
}

// Logs a missing picture once; a screen asking every frame must not flood the log.
void ReportOnce(const std::string& name, const std::string& why) {
    // insert reports true only for a name not yet in the set.
    if (Get().reported.insert(name).second) LoggerHelper::Warning("baked picture \"" + name + "\" " + why, false);
}

}  // namespace

std::string BakedArt::Root() {
    const State& s = Get();
    return s.root.empty() ? Paths::GeneratedAssetsRoot() + "/art" : s.root;
}

void BakedArt::SetRoot(const std::string& dir) {
    State& s = Get();
    s.root = dir;
    // Makes the next query read the new folder's index; clearing the names below lets Load try
    // them again.
    s.index.reset();
    s.reported.clear();
}

bool BakedArt::Has(const std::string& name) { return Index().count(name) > 0; }

std::vector<std::string> BakedArt::Names() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, e] : Index()) out.push_back(name);
    return out;
}

float BakedArt::ScaleOf(const std::string& name) {
    auto it = Index().find(name);
    return it == Index().end() ? 1.0f : it->second.scale;
}

std::shared_ptr<Sprite> BakedArt::Load(const std::string& name) {
    auto it = Index().find(name);
    if (it == Index().end()) {
        ReportOnce(name, "is not in " + Root() + "/index.json; nothing is drawn for it");
        return nullptr;
    }
    // A listed picture that failed once is not read from disk again until SetRoot clears the set.
    if (Get().reported.count(name)) return nullptr;
    const Entry& e = it->second;
    const std::string file = Root() + "/" + name + ".png";
    const auto bytes = ReadBinaryFile(file);
    if (!bytes) {
        ReportOnce(name, "is missing: no file " + file + "; nothing is drawn for it");
        return nullptr;
    }
    Pixmap pixels = DecodeImage(bytes->data(), bytes->size());
    if (pixels.empty()) {
        ReportOnce(name, "is not a readable PNG: " + file + "; nothing is drawn for it");
        return nullptr;
    }
    // A size mismatch is only logged; the sprite takes the decoded size.
    if (pixels.width != e.width || pixels.height != e.height)
        LoggerHelper::Warning("baked picture \"" + name + "\" is " + std::to_string(pixels.width) + "x" +
                                  std::to_string(pixels.height) + " but the index says " + std::to_string(e.width) +
                                  "x" + std::to_string(e.height) + " (a stale bake?)",
                              false);
    // Taken before the pixels are moved into the texture, as their size may not be readable
    // afterwards.
    const Rect rect{0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    auto texture = Texture::Create(std::move(pixels), name);
    // Scale 2 gives 200 pixels per unit, so a 200-pixel picture is 1 unit wide, like a 100-pixel
    // one at scale 1.
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f * e.scale, e.border, name);
}

}  // namespace engine
