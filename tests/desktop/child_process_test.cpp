// child_process_test.cpp -- a descriptor given to a child reaches it open, whatever its number
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::test {
namespace {

// The read end of a pipe at descriptor `number`, closing at exec as all of the tests'
// descriptors do; what stood at that number is put back when it goes.
class PipeAt {
  public:
    explicit PipeAt(int number) : number_(number) {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        saved_ = fcntl(number_, F_DUPFD_CLOEXEC, 100);
        if (fds[0] != number_) {
            EXPECT_EQ(dup3(fds[0], number_, O_CLOEXEC), number_);
            close(fds[0]);
        }
        write_end_ = fds[1];
    }
    ~PipeAt() {
        if (write_end_ >= 0) {
            close(write_end_);
        }
        if (saved_ >= 0) {
            dup3(saved_, number_, O_CLOEXEC);
            close(saved_);
        } else {
            close(number_);
        }
    }
    void send_and_close(const std::string& text) {
        EXPECT_EQ(write(write_end_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(write_end_);
        write_end_ = -1;
    }

  private:
    int number_;
    int saved_ = -1;
    int write_end_ = -1;
};

TEST(ChildProcess, GetsThePassedDescriptorAsItsThreeWhateverItsNumber) {
    // 3 itself is the pipe a test makes first, while nothing else is open.
    for (const int number : {3, 40}) {
        SCOPED_TRACE("descriptor " + std::to_string(number));
        const ScratchDir dir(std::to_string(number));
        const std::string path = dir / "out.txt";
        {
            PipeAt pipe(number);
            Child child({"sh", "-c", "head -n 1 <&3"}, {}, number, path);
            pipe.send_and_close("through descriptor 3\n");
            ASSERT_TRUE(child.wait_for_end(milliseconds(10000)).has_value());
        }
        EXPECT_EQ(file_text(path), "through descriptor 3\n");
    }
}

}  // namespace
}  // namespace kubra::test
