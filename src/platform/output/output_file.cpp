// output_file.cpp -- writing to a temporary and renaming it once whole, or writing in place
#include "platform/output/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/output/file_system.h"
#include "platform/output/temporaries.h"
#include "platform/script/quoted.h"

namespace kubra::output {

namespace {

// How many names a temporary tries before it gives up: a temporary of its name may have been
// left by a program that died (in a container the next run is likely to have the same PID),
// and it is not ours to remove.
constexpr int names_to_try = 100;

// The temporaries of a file: FOLDER/NAME.PID.part, then FOLDER/NAME.PID-1.part and so on, with
// NAME cut (between two UTF-8 characters) where the whole would be longer than the folder holds.
class TemporaryNames {
  public:
    explicit TemporaryNames(const std::string& path) {
        const std::size_t start = name_start(path);
        folder_ = path.substr(0, start);
        name_ = path.substr(start);
        longest_ = longest_name(folder_);
    }

    std::string name(int attempt) const {
        std::string suffix = "." + std::to_string(getpid());
        if (attempt > 0) {
            suffix += "-" + std::to_string(attempt);
        }
        suffix += ".part";
        std::size_t kept = name_.size();
        if (kept + suffix.size() > longest_) {
            kept = longest_ > suffix.size() ? longest_ - suffix.size() : 0;
            while (kept > 0 && (static_cast<unsigned char>(name_[kept]) & 0xc0) == 0x80) {
                --kept;
            }
        }
        return folder_ + name_.substr(0, kept) + suffix;
    }

  private:
    std::string folder_;  // with its separator, or empty
    std::string name_;
    std::size_t longest_ = 0;
};

}  // namespace

std::string cannot_write(std::string_view path, int error) {
    return "cannot write " + script::escaped(path) + ": " + std::strerror(error);
}

bool writes_in_place(const std::string& path) {
    struct stat target {};
    return ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
}

// Only a new name or a regular file goes through a temporary; whatever else the name holds
// is written into, and a name that cannot be looked at (too long, say) is refused at once.
OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (writes_in_place(path_)) {
        open_in_place();
        return;
    }
    struct stat target {};
    if (::stat(path_.c_str(), &target) != 0 && errno != ENOENT) {
        throw OutputError(cannot_write(path_, errno));
    }
    open_temporary();
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_) {
        remove_temporary();
    }
}

void OutputFile::open_in_place() {
    const int fd = open_for_writing(path_, false);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        throw OutputError(cannot_write(path_, error));
    }
    if (S_ISREG(opened.st_mode)) {
        // Made a regular file since it was looked at: not to be written into.
        ::close(fd);
        open_temporary();
        return;
    }
    take(fd);
}

void OutputFile::open_temporary() {
    const TemporaryNames names(path_);
    for (int attempt = 0; attempt < names_to_try; ++attempt) {
        temporary_ = names.name(attempt);
        const EndingSignalsHeld held;
        const int fd = open_for_writing(temporary_, true);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            throw OutputError(cannot_write(path_, errno));
        }
        slot_ = hold_temporary(temporary_.c_str());
        if (slot_ < 0) {
            ::close(fd);
            ::unlink(temporary_.c_str());
            throw OutputError(cannot_write(path_, EMFILE));
        }
        take(fd);
        return;
    }
    throw OutputError(cannot_write(path_, EEXIST));
}

// Called from the constructor, where a throw runs no destructor: what was made is undone here.
void OutputFile::take(int fd) {
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(fd);
        remove_temporary();
        throw OutputError(cannot_write(path_, error));
    }
}

void OutputFile::remove_temporary() {
    if (slot_ >= 0) {
        ::unlink(temporary_.c_str());
        release_temporary(slot_);
        slot_ = -1;
    }
}

void OutputFile::fail(int error) {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    throw OutputError(cannot_write(path_, error));
}

void OutputFile::write(std::string_view bytes) {
    if (file_ == nullptr) {
        fail(EBADF);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail(errno);
    }
}

void OutputFile::flush() {
    if (file_ == nullptr) {
        fail(EBADF);
    }
    if (std::fflush(file_) != 0) {
        fail(errno);
    }
}

void OutputFile::commit() {
    flush();
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        fail(errno);
    }
    if (slot_ >= 0) {
        if (const int error = replace_file(temporary_, path_); error != 0) {
            fail(error);
        }
        release_temporary(slot_);
        slot_ = -1;
    }
    committed_ = true;
}

void write_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    OutputFile file(path);
    file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    file.commit();
}

}  // namespace kubra::output
