#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// The pictures the build bakes from assets/art: PNGs under the generated assets' art/ folder, named
// by their path there without the extension ("UI/HandMarker", "Icons/Image_chip2"), and listed in
// its index.json with their bake scale and nine-slice border. Sprite::Find falls back to this, so a
// picture costs nothing until something asks for it: the index is read on the first unknown name,
// a PNG the first time its name is asked for.
class BakedArt {
public:
    // GeneratedAssetsRoot()/art unless SetRoot chose another folder.
    static std::string Root();
    // Reads pictures from `dir` from now on and forgets the index and failures of the old folder
    // (tests; an empty `dir` goes back to the default).
    static void SetRoot(const std::string& dir);

    // Whether the index lists the name.
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Pixels of the baked picture per SVG unit (its sprite's pixelsPerUnit is 100 times this; a
    // nine-slice image draws its corners at SVG size with pixelsPerUnitMultiplier set to it).
    static float ScaleOf(const std::string& name);

    // The picture as a sprite with its border, read from disk. Nothing, and one log line per name,
    // when the index does not list it or its file is missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& name);
};

}  // namespace engine
