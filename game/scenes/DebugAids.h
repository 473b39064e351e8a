#pragma once

namespace game {

// The debug overlay of a battle (off unless F3 or `--debug` turns it on) and what it draws there:
// the cue ball's trail and the table's axes through it.
void BuildDebugAids();

}  // namespace game
