// output_file.cpp -- writing to a temporary name, renaming when whole
#include "platform/output/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kubra::output {

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)), temporary_(path_ + "." + std::to_string(getpid()) + ".part") {
    // O_EXCL: never write through a name someone else has put there.
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw OutputError("cannot write " + path_ + ": " + std::strerror(errno));
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        throw OutputError("cannot write " + path_ + ": " + std::strerror(error));
    }
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_) {
        ::unlink(temporary_.c_str());
    }
}

void OutputFile::fail(int error) {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    throw OutputError("cannot write " + path_ + ": " + std::strerror(error));
}

void OutputFile::write(std::string_view bytes) {
    if (file_ == nullptr) {
        fail(EBADF);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail(errno);
    }
}

void OutputFile::commit() {
    if (file_ == nullptr) {
        fail(EBADF);
    }
    if (std::fflush(file_) != 0) {
        fail(errno);
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        fail(errno);
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        fail(errno);
    }
    committed_ = true;
}

void write_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    OutputFile file(path);
    file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    file.commit();
}

}  // namespace kubra::output
