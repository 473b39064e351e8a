#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The level map's authoring tool (placed only in tool scenes): the S key writes the UI positions
// of the level nodes below it (each carrying a LevelIndex), sorted by id, to "text.xml" in the
// working folder.
class LevelEditor : public engine::Component {
public:
    static constexpr const char* kExportFile = "text.xml";

    void Update() override;
    // Writes the export (to `path`, else kExportFile); false when the file cannot be written.
    bool Save(const std::string& path = kExportFile);
    // The export's text: per node "<level>", "<id>..</id>", "<x>..</x>", "<y>..</y>", "</level>",
    // one line each, with no enclosing element.
    std::string ExportText() const;
};

}  // namespace game
