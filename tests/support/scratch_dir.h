// scratch_dir.h -- a fresh directory for each test's files, removed afterwards
//
// Named after the process and the test (and the name given, for a second one in a test), so
// that tests run in parallel (or from two build trees at once) never share a file.
#pragma once

#include <filesystem>
#include <string>

namespace kubra::test {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name = "");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace kubra::test
