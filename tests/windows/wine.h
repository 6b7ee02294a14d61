// wine.h -- the Windows build's programs run under Wine, in that build's own prefix
#pragma once

#include <string>
#include <vector>

namespace kubra::test {

// The command that runs a program of the Windows build (kubra.exe, kubra-headless.exe) with
// the arguments, through scripts/wine-run.
std::vector<std::string> under_wine(const std::string& program,
                                    const std::vector<std::string>& arguments = {});

}  // namespace kubra::test
