// wine.cpp -- the Windows build's programs run under Wine, in that build's own prefix
#include "wine.h"

namespace kubra::test {

std::vector<std::string> under_wine(const std::string& program,
                                    const std::vector<std::string>& arguments) {
    const std::string build = KUBRA_WINDOWS_DIR;
    std::vector<std::string> command{std::string(KUBRA_SOURCE_DIR) + "/scripts/wine-run",
                                     build + "/wine", build + "/" + program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace kubra::test
