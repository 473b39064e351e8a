#pragma once

namespace game {

// The debug overlay of a battle (off unless F3 or `--debug` turns it on) and what it draws there:
// the cue ball's trail and the table's axes through it.
void BuildDebugAids();

// The debug overlay of a scene without a table (the privacy notice, the home screen): the last
// log line, and F3 to turn it on and off there too.
void BuildDebugOverlay();

}  // namespace game
