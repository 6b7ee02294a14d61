// scratch_dir.cpp -- a fresh directory for each test's files
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kubra::test {

// Ties a folder's life to the object's: emptied and created here, deleted by the destructor. It
// needs a running test, whose names go into the path.
ScratchDir::ScratchDir(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string("kubra_") + std::to_string(getpid()) + "_" +
                         test->test_suite_name() + "_" + test->name() +
                         (name.empty() ? "" : "_" + name);
    for (char& c : folder) {
        // Parameterized tests have slashes in their names, which would otherwise nest folders.
        if (c == '/') {
            c = '_';
        }
    }
    path_ = std::filesystem::path(testing::TempDir()) / folder;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kubra::test
