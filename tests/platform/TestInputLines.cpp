#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/os/InputLines.h"

namespace bw {
namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        if (read >= 0) ::close(read);
        CloseWrite();
    }
    void Send(const std::string& text) { ASSERT_EQ(::write(write, text.data(), text.size()), ssize_t(text.size())); }
    void CloseWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

std::vector<std::string> AllLines(InputLines& in) {
    std::vector<std::string> lines;
    std::string line;
    while (in.Next(line, [] { return false; })) lines.push_back(line);
    return lines;
}

TEST(InputLines, SplitsLinesAcrossReadsAndKeepsALastLineWithoutNewline) {
    Pipe pipe;
    pipe.Send("{\"cmd\":\"frames\"}\n\nsecond\r\nthird");
    pipe.CloseWrite();
    InputLines in(pipe.read);
    EXPECT_EQ(AllLines(in), (std::vector<std::string>{"{\"cmd\":\"frames\"}", "", "second\r", "third"}));
}

// A driver whose peer neither writes nor closes must still stop: a stop signal that went to
// another thread never interrupts a blocking read, so the reader has to ask on its own.
TEST(InputLines, AStopEndsAWaitOnASilentInput) {
    Pipe pipe;
    InputLines in(pipe.read);
    int asked = 0;
    std::string line;
    EXPECT_FALSE(in.Next(line, [&] { return ++asked >= 3; }));
    EXPECT_EQ(asked, 3);
}

TEST(InputLines, ALineAlreadyReadIsGivenBeforeTheWaitForMore) {
    Pipe pipe;
    pipe.Send("one\ntwo\n");
    InputLines in(pipe.read);
    std::string line;
    ASSERT_TRUE(in.Next(line, [] { return false; }));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(in.Next(line, [] { return true; }));  // buffered: no wait, no stop
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(in.Next(line, [] { return true; }));
}

}  // namespace
}  // namespace bw
