// wine.h -- the Windows build's programs run under Wine, in prefixes of that build's own
//
// kubra-headless.exe runs in the build's prefix, which its tests share at once. kubra.exe runs
// in a prefix of its own, one test at a time: Wine's programs of a prefix share one desktop
// process, which stays on the display (or the lack of one) of the program that started it.
#pragma once

#include <string>
#include <vector>

namespace kubra::test {

// The command that runs kubra-headless.exe with the arguments, through scripts/wine-run.
std::vector<std::string> headless_under_wine(const std::vector<std::string>& arguments = {});

// The same for kubra.exe, in its own prefix.
std::vector<std::string> game_under_wine(const std::vector<std::string>& arguments = {});

// Makes kubra.exe's prefix if it is not there yet (which may take Wine longer than a window
// is waited for), and ends every program of it and its desktop, so that the next starts its
// desktop anew on its own display. Called before each test of kubra.exe.
void fresh_game_prefix();

}  // namespace kubra::test
