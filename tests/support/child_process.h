// child_process.h -- the programs a test starts: run to their end, or kept running
//
// Every child dies with the test process (a parent-death signal), so a test that ctest
// kills at its timeout leaves no X server or game behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kubra::test {

using std::chrono::milliseconds;

// Settings added to the test's own environment for a child.
using Environment = std::vector<std::pair<std::string, std::string>>;

// True if the program can be found on the PATH.
bool on_path(const std::string& program);

// "exit status 1", "killed by signal 9": a wait status for messages.
std::string describe_status(int wait_status);

struct Finished {
    int wait_status = -1;
    std::string out;  // what it wrote on stdout; its stderr goes to the test's
    bool timed_out = false;
};

// Runs the command to its end, killing it if it outlasts the limit.
Finished run_to_end(const std::vector<std::string>& command, const Environment& environment,
                    milliseconds limit);

// A program that runs beside the test, killed and reaped when the object goes.
class Child {
  public:
    // pass_fd, if not -1, is given to the child as its descriptor 3. output_path, if not
    // empty, takes the child's stdout and stderr in place of the test's. A detached child is
    // started as a desktop launcher starts a program: in a session of its own, without a
    // terminal, reading /dev/null.
    Child(const std::vector<std::string>& command, const Environment& environment, int pass_fd = -1,
          const std::string& output_path = "", bool detached = false);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // The wait status once the child has ended within the limit; empty if it still runs.
    std::optional<int> wait_for_end(milliseconds limit);

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace kubra::test
