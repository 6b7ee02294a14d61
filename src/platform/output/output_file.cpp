// output_file.cpp -- writing to a temporary and renaming it once whole, or writing in place
#include "platform/output/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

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
        const std::size_t slash = path.rfind('/');
        const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
        folder_ = path.substr(0, name_start);
        name_ = path.substr(name_start);
        const long longest = ::pathconf(folder_.empty() ? "." : folder_.c_str(), _PC_NAME_MAX);
        longest_ = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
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
    std::string folder_;  // with its slash, or empty
    std::string name_;
    std::size_t longest_ = NAME_MAX;
};

// The ending signals wait while a temporary is made and put in the table: one that came in
// between would leave it behind.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : ending_signals) {
            sigaddset(&held, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t before_;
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
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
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
        const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
            fail(errno);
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
