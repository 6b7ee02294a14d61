// output_file.h -- output files: written whole under their names, or into the device they name
//
// The outputs of a run (the trace, frames, shots, the animation) and the desktop game's
// recording appear under their own names only when they are complete: each is written to a
// temporary in the same folder, "NAME.PID.part" (another name when that one is taken, or too
// long for the folder), and renamed at the end; a file given up is removed, and so is its
// temporary when the program ends early (see temporaries.h). A name that holds something
// other than a regular file (a device, a FIFO, a socket) is opened and written in place, as a
// shell's redirection does: renaming over it would destroy it. Every failure throws
// OutputError with the file's name and the system's reason ("cannot write a/b.png: No space
// left on device"); after one, the file takes no more writes.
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
    // Hands what is written so far to the system, so that a failed write shows at once.
    void flush();
    // Flushes, closes and gives the file its name.
    void commit();

    const std::string& path() const { return path_; }

  private:
    void open_in_place();
    void open_temporary();
    void take(int fd);
    void remove_temporary();
    [[noreturn]] void fail(int error);

    std::string path_;
    std::string temporary_;  // empty when written in place
    int slot_ = -1;          // the temporary's place in the table while it exists
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// A whole file at once, by the same rules.
void write_file(const std::string& path, std::span<const std::uint8_t> bytes);

// Whether an OutputFile of the name writes it in place (it holds a device, a FIFO, a socket or
// a folder), and so makes no temporary: the open itself may wait, for a FIFO's reader.
bool writes_in_place(const std::string& path);

// "cannot write PATH: REASON", the path shown with its control bytes escaped.
std::string cannot_write(std::string_view path, int error);

}  // namespace kubra::output
