#pragma once
#include <string>
#include <vector>

// `pool levelcheck [--level NAME | --all] [--seed S] [--budget N] [--lines L] [--jobs J]` and
// `pool levelcheck --replay FILE`: searches each level for a winning line through the real mission
// rules and prints one JSON object per level (a summary on stderr); --jobs spreads the levels over
// worker processes of this program. Returns 0 when every level was won (every replay won), 1 when
// not, 2 for bad input.
int LevelCheckMain(const std::vector<std::string>& args);
