#pragma once
#include <string>
#include <vector>

// `pool selfplay ...`: reads the arguments, plays the games (split over worker processes of this
// program with --jobs) and prints the summary; returns the exit code (2 for bad input). Processes
// are the desktop's business, so this lives with the command line rather than in the game.
int SelfPlayMain(const std::vector<std::string>& args);
