// file_system_posix.cpp -- what output files ask of a POSIX system
#include "platform/output/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace kubra::output {

int open_for_writing(const std::string& path, bool make_new) {
    // O_EXCL refuses a name already there, even a dangling link; O_NOCTTY keeps a terminal written
    // to from becoming the controlling one.
    return make_new ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                    : ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

int replace_file(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// "a/b.png" gives 2; a path ending in a slash gives its own length.
std::size_t name_start(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::size_t longest_name(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and for no limit; NAME_MAX serves for either.
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

}  // namespace kubra::output
