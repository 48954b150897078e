#include "io/fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/atomic_file.h"
#include "io/line_source.h"
#include "testing/scripted_source.h"

namespace aufgaben {
namespace {

struct Pipe {
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    read_end = fds[0];
    write_end = fds[1];
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void close_read() {
    if (read_end >= 0) close(read_end);
    read_end = -1;
  }
  void close_write() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
  int read_end;
  int write_end;
};

void make_non_blocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string read_all(int fd) {
  std::string text;
  char block[4096];
  ssize_t n = 0;
  while ((n = read(fd, block, sizeof block)) > 0) {
    text.append(block, static_cast<size_t>(n));
  }
  return text;
}

TEST(FdSinkTest, AReaderThatWentAwayIsToldApartFromOtherFailures) {
  ignore_broken_pipe_signal();
  Pipe pipe;
  pipe.close_read();
  FdSink gone(pipe.write_end);
  EXPECT_FALSE(gone.write("Aufgabe"));
  EXPECT_TRUE(gone.reader_gone());
  EXPECT_EQ(gone.error(), EPIPE);

  const int full_fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(full_fd, 0) << "/dev/full is missing";
  FdSink full(full_fd);
  EXPECT_FALSE(full.write("Aufgabe"));
  EXPECT_FALSE(full.reader_gone());
  EXPECT_EQ(full.error(), ENOSPC);
  // The first failure is kept, whatever the next write would have met.
  EXPECT_FALSE(full.write("mehr"));
  EXPECT_EQ(full.error(), ENOSPC);
  close(full_fd);
}

TEST(FdSinkTest, ANonBlockingDescriptorGetsEveryByteInOrder) {
  // More than a pipe holds, so that writes meet EAGAIN until the slow
  // reader has made room.
  std::string text;
  for (int i = 0; text.size() < 1'000'000; ++i) {
    text += "Zeile " + std::to_string(i) + "\n";
  }
  Pipe pipe;
  make_non_blocking(pipe.write_end);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    received = read_all(pipe.read_end);
  });
  FdSink sink(pipe.write_end);
  EXPECT_TRUE(sink.write(text));
  EXPECT_EQ(sink.error(), 0);
  pipe.close_write();
  reader.join();
  EXPECT_EQ(received, text);
}

TEST(FdSourceTest, ANonBlockingDescriptorIsWaitedForUntilItsEnd) {
  Pipe pipe;
  make_non_blocking(pipe.read_end);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(pipe.write_end, "1 2 3\n", 6), 6);
    pipe.close_write();
  });
  FdSource source(pipe.read_end);
  std::string text;
  std::array<char, 64> buffer{};
  size_t n = 0;
  while ((n = source.read(buffer)) > 0) text.append(buffer.data(), n);
  writer.join();
  EXPECT_EQ(text, "1 2 3\n");
  EXPECT_TRUE(source.is_exhausted());
  EXPECT_EQ(source.read(buffer), 0u) << "the end of a pipe is final";
}

TEST(LineReaderTest, SplitsChunksIntoLinesAsTyped) {
  struct Case {
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
  };
  const std::string longest(LineSource::kLongestLine, 'x');
  const Case cases[] = {
      {{}, {}},
      {{"1 2 3\n"}, {"1 2 3"}},
      {{"1 2", " 3\n4 5", " 6"}, {"1 2 3", "4 5 6"}},
      {{"a\r\n", "\r\n", "b\r", "\n"}, {"a", "", "b"}},
      {{"a\rb\n"}, {"a\rb"}},
      {{longest + "yyyy\nz\n"}, {longest, "z"}},
      {{std::string("\0\xff\n", 3)}, {std::string("\0\xff", 2)}},
      // An end of input that would not last (Ctrl-D at a terminal) ends the
      // lines all the same: the session it feeds is over.
      {{"a\n", "", "b\n"}, {"a"}},
  };
  for (const Case& c : cases) {
    ScriptedSource source(c.chunks);
    LineReader reader(source);
    std::vector<std::string> lines;
    while (const auto line = reader.read_line()) lines.emplace_back(*line);
    std::ostringstream input;
    for (const std::string& chunk : c.chunks) input << '[' << chunk << ']';
    EXPECT_EQ(lines, c.lines) << "chunks " << input.str();
    EXPECT_FALSE(reader.read_line().has_value()) << "chunks " << input.str();
  }
}

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::TempDir() + "atomic-XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
    target_ = dir_ / "blatt.txt";
    std::ofstream(target_) << "alt\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string content(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
  std::filesystem::path target_;
};

TEST_F(AtomicFileTest, CommitReplacesTheFileWholeAndLeavesNothingElse) {
  {
    AtomicFile file(target_);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(content(target_), "alt\n") << "nothing visible before commit";
    EXPECT_TRUE(file.sink().write("neu\n"));
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(content(target_), "neu\n");
  EXPECT_EQ(files(), std::vector<std::string>{"blatt.txt"});
  struct stat info {};
  ASSERT_EQ(stat(target_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, WithoutCommitTheOldFileStaysAndTheNewOneGoes) {
  {
    AtomicFile file(target_);
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.sink().write("halb"));
  }
  EXPECT_EQ(content(target_), "alt\n");
  EXPECT_EQ(files(), std::vector<std::string>{"blatt.txt"});
}

TEST_F(AtomicFileTest, AFolderThatDoesNotExistIsAnErrorWithItsCause) {
  AtomicFile file(dir_ / "fehlt" / "blatt.txt");
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.error(), ENOENT);
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(files(), std::vector<std::string>{"blatt.txt"});
}

}  // namespace
}  // namespace aufgaben
