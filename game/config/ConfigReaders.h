#pragma once

namespace game {

// Creates the four spreadsheet readers (localization, chapters, layouts, achievements) on one
// object that survives scene changes, unless they already live. Call it when a scene starts;
// later calls cost nothing, so the tables are read once per run.
void EnsureConfigReaders();

}  // namespace game
