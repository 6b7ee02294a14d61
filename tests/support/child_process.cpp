// child_process.cpp -- starting, feeding on and reaping the programs of the desktop tests
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

// Starts programs with a chosen environment and descriptors, and collects their wait statuses.
// Both run_to_end and Child go through start, which prepares all strings, forks and execs. The
// first then reads the program's stdout until it closes or time runs out, while the second leaves
// the program running until it is waited for or destroyed. A process may be reaped only once,
// because its number can then pass to another process; each path therefore ends in one successful
// reap_by or one kill_and_reap.
extern char** environ;

namespace kubra::test {
namespace {

using Clock = std::chrono::steady_clock;

// Owned copies of the strings, and the null-ended pointer array exec wants, made before
// the fork so that the child only has to call exec.
class Strings {
  public:
    // The pointers lead into strings_, so they are taken once it is complete, and it must not
    // change afterwards. A short string may keep its characters inside the string object, so even
    // moving the elements would break them.
    explicit Strings(std::vector<std::string> strings) : strings_(std::move(strings)) {
        for (std::string& s : strings_) {
            pointers_.push_back(s.data());
        }
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

  private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

Strings environment_with(const Environment& settings) {
    std::vector<std::string> all;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : settings) {
            // The "=" is part of the comparison, so that setting HOME does not also drop a
            // variable such as HOMEPATH.
            replaced = replaced || entry.starts_with(name + "=");
        }
        // An inherited entry with the same name is left out, as a lookup could otherwise find the
        // old value first.
        if (!replaced) {
            all.push_back(entry);
        }
    }
    for (const auto& [name, value] : settings) {
        all.push_back(name + "=" + value);
    }
    return Strings(std::move(all));
}

// A descriptor of -1 leaves the child with what it inherits from the test.
struct Redirects {
    int stdout_fd = -1;
    int fd3 = -1;
    int stderr_fd = -1;
    bool detached = false;
};

// Gives the child `fd` (if not -1) as its descriptor `as`. Our descriptors close at exec, and
// dup2 onto the same number leaves that flag set: a pipe made while descriptor 3 was free is
// descriptor 3 itself, and would reach the child closed.
void give(int fd, int as) {
    if (fd == as) {
        fcntl(fd, F_SETFD, 0);
    } else if (fd >= 0) {
        dup2(fd, as);
    }
}

pid_t start(const std::vector<std::string>& command, const Environment& environment,
            const Redirects& redirects) {
    Strings argv(command);
    Strings envp = environment_with(environment);
    // Read before the fork, so that the child can tell whether its parent is still the same
    // process.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + command.front() + ": " + std::strerror(errno));
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died before prctl took effect, no death signal would ever come. The child
        // then has a new parent and ends itself.
        if (getppid() != parent) {
            _exit(127);
        }
        if (redirects.detached) {
            // A new session has no controlling terminal.
            setsid();
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, STDIN_FILENO);
        }
        give(redirects.stdout_fd, STDOUT_FILENO);
        give(redirects.stderr_fd, STDERR_FILENO);
        give(redirects.fd3, 3);
        // exec returns only on failure. The parent does not learn of it from start: a program that
        // cannot be run shows up later as exit status 127.
        execvpe(argv.get()[0], argv.get(), envp.get());
        _exit(127);
    }
    return pid;
}

// The child's wait status once it has ended before the deadline.
std::optional<int> reap_by(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        // Tried before the clock is read, so a limit of 0 still collects a child that has already
        // ended.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
}

int kill_and_reap(pid_t pid) {
    // Has no effect on a child that has ended but is not yet reaped; the status returned is then
    // the child's own and not signal 9.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', from);
        // For the last directory `end` is npos, and substr cuts the huge length to what is left.
        // Empty entries are skipped, so an unset PATH finds nothing.
        const std::string dir = dirs.substr(from, end - from);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        from = end + 1;
    }
}

std::string describe_status(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return "exit status " + std::to_string(WEXITSTATUS(wait_status));
    }
    if (WIFSIGNALED(wait_status)) {
        return "killed by signal " + std::to_string(WTERMSIG(wait_status));
    }
    return "wait status " + std::to_string(wait_status);
}

Finished run_to_end(const std::vector<std::string>& command, const Environment& environment,
                    milliseconds limit) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    const pid_t pid = start(command, environment, {.stdout_fd = out[1]});
    // The child has its own copy. With ours still open, read would never report the end of the
    // output.
    close(out[1]);

    const Clock::time_point deadline = Clock::now() + limit;
    Finished finished;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            finished.timed_out = true;
            break;
        }
        pollfd readable{out[0], POLLIN, 0};
        // Time ran out or a signal interrupted the call; the loop works out the time left again
        // and decides.
        if (poll(&readable, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        finished.out.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    if (finished.timed_out) {
        finished.wait_status = kill_and_reap(pid);
    } else if (auto status = reap_by(pid, deadline)) {
        finished.wait_status = *status;
    } else {
        // The program closed its stdout but did not end in time, which counts as a timeout too.
        finished.timed_out = true;
        finished.wait_status = kill_and_reap(pid);
    }
    return finished;
}

Child::Child(const std::vector<std::string>& command, const Environment& environment, int pass_fd,
             const std::string& output_path, bool detached) {
    int err = -1;
    if (!output_path.empty()) {
        err = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err < 0) {
            throw std::runtime_error("cannot write " + output_path);
        }
    }
    // Both outputs are copies of one open file and share its position, so neither overwrites the
    // other.
    pid_ = start(command, environment,
                 {.stdout_fd = err, .fd3 = pass_fd, .stderr_fd = err, .detached = detached});
    if (err >= 0) {
        close(err);
    }
}

Child::~Child() {
    // Once status_ is set the child has been reaped, and its number must not be signalled again.
    if (!status_) {
        kill_and_reap(pid_);
    }
}

std::optional<int> Child::wait_for_end(milliseconds limit) {
    // The system gives out a status once, so it is kept for later calls. After an empty result the
    // wait can be repeated.
    if (!status_) {
        status_ = reap_by(pid_, Clock::now() + limit);
    }
    return status_;
}

}  // namespace kubra::test
