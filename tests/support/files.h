// files.h -- reading the files tests write or keep
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kubra::test {

// The whole of a file; throws std::runtime_error when it cannot be read.
std::string file_text(const std::filesystem::path& path);

// The text's lines, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

// The names of what the folder holds, in order.
std::vector<std::string> names_in(const std::filesystem::path& folder);

}  // namespace kubra::test
