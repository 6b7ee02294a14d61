// output_file_test.cpp -- output files: whole under their names, devices and FIFOs written in
// place, temporaries that find a free and short enough name
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/output/output_file.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace kubra::output {
namespace {

namespace fs = std::filesystem;
using kubra::test::file_text;
using kubra::test::names_in;

std::string error_of(const std::string& path, const std::string& bytes) {
    try {
        OutputFile file(path);
        file.write(bytes);
        file.commit();
    } catch (const OutputError& error) {
        return error.what();
    }
    return "";
}

std::string pid_part(const std::string& path) {
    return path + "." + std::to_string(getpid()) + ".part";
}

TEST(OutputFile, AppearsUnderItsNameOnlyWhenWhole) {
    const kubra::test::ScratchDir dir;
    const std::string path = (dir / "trace.jsonl").string();
    std::ofstream(path) << "the last run's";
    {
        OutputFile file(path);
        file.write("half");
        file.flush();
        EXPECT_EQ(file_text(path), "the last run's");
        EXPECT_EQ(file_text(pid_part(path)), "half");
        file.write(" and whole");
        file.commit();
    }
    EXPECT_EQ(file_text(path), "half and whole");
    {
        OutputFile given_up(path);
        given_up.write("never whole");
    }
    EXPECT_EQ(file_text(path), "half and whole");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"trace.jsonl"});
}

// The next run in a container is likely to have the PID of the one that died and left its
// temporary: that one is left alone, and another name is taken.
TEST(OutputFile, ATemporaryLeftUnderItsNameDoesNotBlockIt) {
    const kubra::test::ScratchDir dir;
    const std::string path = (dir / "ns.jsonl").string();
    std::ofstream(pid_part(path)) << "left by another";
    write_file(path, std::vector<std::uint8_t>{'o', 'k'});
    EXPECT_EQ(file_text(path), "ok");
    EXPECT_EQ(file_text(pid_part(path)), "left by another");
    EXPECT_EQ(names_in(dir.path()).size(), 2u);
}

// A name as long as the folder allows, or nearly, is written: its temporary is cut short to
// fit. One byte longer cannot be a name at all, and is refused before anything is made.
TEST(OutputFile, ANameAsLongAsTheFolderAllowsIsWritten) {
    const kubra::test::ScratchDir dir;
    const auto longest = static_cast<std::size_t>(pathconf(dir.path().c_str(), _PC_NAME_MAX));
    ASSERT_GT(longest, 20u);
    for (const std::size_t length : {longest, longest - 1, longest - 11, std::size_t{12}}) {
        SCOPED_TRACE(length);
        const std::string path = (dir / std::string(length, 'n')).string();
        EXPECT_EQ(error_of(path, "long"), "");
        EXPECT_EQ(file_text(path), "long");
        fs::remove(path);
    }
    // Two long names alike in their first bytes, open at once, cut to the same temporary name.
    const std::string first = (dir / (std::string(longest - 1, 'a') + "1")).string();
    const std::string second = (dir / (std::string(longest - 1, 'a') + "2")).string();
    {
        OutputFile one(first);
        OutputFile two(second);
        one.write("1");
        two.write("2");
        two.commit();
        one.commit();
    }
    EXPECT_EQ(file_text(first), "1");
    EXPECT_EQ(file_text(second), "2");
    EXPECT_EQ(names_in(dir.path()).size(), 2u);

    // A long name of two-byte characters is cut between two characters.
    std::string accented;
    while (accented.size() + 2 <= longest) {
        accented += "\xc3\xa9";
    }
    EXPECT_EQ(error_of((dir / accented).string(), "e"), "");
    EXPECT_EQ(file_text(dir / accented), "e");

    const std::string too_long = (dir / std::string(longest + 1, 'n')).string();
    EXPECT_EQ(error_of(too_long, "x"), "cannot write " + too_long + ": File name too long");
}

TEST(OutputFile, SaysWhyWithThePathEscaped) {
    const kubra::test::ScratchDir dir;
    std::ofstream(dir / "plain") << "a file";
    const std::string base = dir.path().string();
    EXPECT_EQ(error_of(base + "/no such dir/a\x1b[2J.png", ""),
              "cannot write " + base + "/no such dir/a\\x1b[2J.png: No such file or directory");
    EXPECT_EQ(error_of(base + "/plain/x", ""),
              "cannot write " + base + "/plain/x: Not a directory");
    EXPECT_EQ(error_of(base, ""), "cannot write " + base + ": Is a directory");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"plain"});
}

// Devices, FIFOs and sockets are made in the test's own folder: the system's /dev is never
// written to.
class SpecialFiles : public testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "making a device takes root";
        }
    }

    std::string device(const std::string& name, unsigned major, unsigned minor) const {
        const std::string path = (dir_ / name).string();
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) {
            ADD_FAILURE() << "mknod " << path << ": " << std::strerror(errno);
        }
        return path;
    }

    // The device is still there, the same device, and nothing was left beside it.
    void expect_untouched(const std::string& path, unsigned major, unsigned minor) const {
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0) << path;
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << path;
        EXPECT_EQ(status.st_rdev, makedev(major, minor)) << path;
    }

    kubra::test::ScratchDir dir_;
};

TEST_F(SpecialFiles, ADeviceIsWrittenInPlaceAndAFullOneSaysSo) {
    const std::string null = device("null", 1, 3);
    const std::string full = device("full", 1, 7);
    EXPECT_EQ(error_of(null, "into nothing"), "");
    expect_untouched(null, 1, 3);
    EXPECT_EQ(error_of(full, std::string(100000, 'x')),
              "cannot write " + full + ": No space left on device");
    expect_untouched(full, 1, 7);
    EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"full", "null"}));
}

TEST_F(SpecialFiles, AFifoIsWrittenInPlaceForItsReader) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string said;
    for (int i = 0; i < 20000; ++i) {
        said += "line " + std::to_string(i) + "\n";
    }
    std::string heard;
    std::thread reader([&] { heard = file_text(fifo); });
    EXPECT_EQ(error_of(fifo, said), "");
    reader.join();
    EXPECT_TRUE(heard == said) << heard.size() << " bytes of " << said.size();
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(names_in(dir_.path()), std::vector<std::string>{"fifo"});
}

// A socket cannot be opened as a file, as a shell's redirection finds; it stays a socket.
TEST_F(SpecialFiles, ASocketIsRefusedAndLeftAsItIs) {
    const std::string path = (dir_ / "socket").string();
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(error_of(path, "x"), "cannot write " + path + ": No such device or address");
    close(listening);
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
}

}  // namespace
}  // namespace kubra::output
