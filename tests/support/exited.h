// exited.h -- what a test machine throws from exit, so that end_program unwinds to the test
#pragma once

namespace kubra::test {

struct Exited {
    int status;
};

}  // namespace kubra::test
