// output_file.h -- files written under a temporary name and renamed once whole
//
// A run's outputs (the trace, frames, shots, the animation) appear under their own names
// only when they are complete: each is written to "NAME.PID.part" in the same folder and
// renamed at the end, and a file given up is removed. Every failure throws OutputError
// with the file's name and the system's reason ("cannot write a/b.png: No space left on
// device"); after one, the file takes no more writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kubra::output {

class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Flushes, closes and gives the file its name.
    void commit();

    const std::string& path() const { return path_; }

  private:
    [[noreturn]] void fail(int error);

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// A whole file at once, by the same rules.
void write_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace kubra::output
