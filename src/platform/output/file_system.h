// file_system.h -- what output files ask of the system where POSIX and Windows differ
//
// file_system_posix.cpp and file_system_windows.cpp each hold one system's form; Windows has
// no devices or FIFOs to write into, no pathconf, and a rename that keeps a name it finds.
#pragma once

#include <cstddef>
#include <string>

namespace kubra::output {

// Opens for writing: a file made new (failing with EEXIST when the name is taken), or, not
// new, what the name holds, in place. Binary, and not inherited by programs started later.
// Gives the descriptor, or -1 with errno set.
int open_for_writing(const std::string& path, bool make_new);

// Gives the file `from` the name `to` in one step, replacing the file that has it. Gives 0,
// or the errno value of the failure.
int replace_file(const std::string& from, const std::string& to);

// Where the file's own name begins in the path: after its last separator, or at 0.
std::size_t name_start(const std::string& path);

// The longest name a file can have in the folder ("" for the current one).
std::size_t longest_name(const std::string& folder);

}  // namespace kubra::output
