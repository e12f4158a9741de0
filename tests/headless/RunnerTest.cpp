/*
 * Runs the headless program through RunHeadless with a command-line string and checks its exit
 * status and printed output. A normal run prints the resolution, per-stage timings and a final
 * stats line, and writes a screenshot. Bad option values and unusable event, data or screenshot
 * paths must each give status 2 and exactly one prefixed line. ScratchFolder supplies the pipe,
 * oversized file, long-token file, plain file and folder that those refusals point at.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RunHeadless.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Drops trailing newlines, then keeps the text after the last remaining newline. With no newline
// left, find_last_of gives npos and npos + 1 wraps to 0, so the whole text is kept. Example:
// "a\nb\n\n" trims to "a\nb" and returns "b".
std::string LastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
  return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

}  // namespace

TEST(HeadlessRunner, DrawsFramesWritesAScreenshotAndStats) {
  // The process id keeps this screenshot path apart from that of any other test process running at
  // the same time.
  fs::path shot = fs::temp_directory_path() / ("zq_runner_" + std::to_string(::getpid()) + ".png");
  HeadlessResult r = RunHeadless("--size 160x120 --frames 5 --stats --screenshot " + shot.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Resolution: 160x120"), std::string::npos);
  // rfind with start position 0 can only match at index 0, so this checks that the last line
  // begins with the stats prefix.
  EXPECT_EQ(LastLine(r.output).rfind("frames=5 min_ms=", 0), 0u) << r.output;
  EXPECT_NE(LastLine(r.output).find(" fps="), std::string::npos);
  // Each drawing stage must report its own median CPU time line.
  for (const char* stage : {"startup", "scene", "scene_draw", "gui_scripts", "gui_draw", "present"})
    EXPECT_NE(r.output.find(std::string("stage name=") + stage + " cpu_median_ms="), std::string::npos) << stage;
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 60u);
  fs::remove(shot);
}

TEST(HeadlessRunner, BadArgumentsAndInputFilesAreRefusedWithOneShortLineAndStatusTwo) {
  ScratchFolder scratch("runner_arguments");
  fs::path fifo = scratch.Path() / "events.fifo";
  // A named pipe is an existing file that is not a regular file, so the event loader must refuse
  // it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::path big = scratch.Write("big.txt", "");
  // (16 << 20) + 1 is 16777217 bytes, one byte past the 16 MiB limit that the refusal names.
  fs::resize_file(big, (size_t(16) << 20) + 1);
  // One token of 10 << 20 = 10485760 letters; the expected message quotes only its first 32 bytes
  // and then its full length.
  fs::path token = scratch.Write("token.txt", "0 " + std::string(10 << 20, 'a') + "\n");
  fs::path file = scratch.Write("file.txt", "");
  fs::path folder = scratch.Path() / "folder";
  fs::create_directory(folder);
  const std::string kFrames = "--frames takes a whole number from 1 to 100000000, not ";
  const std::string kModels = "--models takes a whole number from 0 to 1600000, not ";
  const std::string kSize = "--size takes WIDTHxHEIGHT, each 1 to 16384, e.g. 1024x768, not ";
  const struct {
    std::string arguments, message;
  } kCases[] = {
      {"--frames 9223372036854775807", kFrames + "'9223372036854775807'"},
      {"--frames 1e17", kFrames + "'1e17'"},
      {"--frames 0", kFrames + "'0'"},
      {"--frames=-3", kFrames + "'-3'"},
      {"--frames 12frames", kFrames + "'12frames'"},
      {"--models 2000000000", kModels + "'2000000000'"},
      {"--models=-1", kModels + "'-1'"},
      {"--size 0x10", kSize + "'0x10'"},
      {"--size 1024x99999", kSize + "'1024x99999'"},
      {"--size 1024", kSize + "'1024'"},
      {"--frames " + std::string(5000, '9'), kFrames + "'" + std::string(32, '9') + "'... (5000 bytes)"},
      {"--layout round", "--layout: round not in {grid,screen}"},
      {"--events /nonexistent/events.txt", "cannot read event file /nonexistent/events.txt: it does not exist"},
      {"--events /dev/zero", "cannot read event file /dev/zero: it is not a regular file"},
      {"--events " + fifo.string(), "cannot read event file " + fifo.string() + ": it is not a regular file"},
      {"--events " + folder.string(), "cannot read event file " + folder.string() + ": it is not a regular file"},
      {"--events " + big.string(), "cannot read event file " + big.string() + ": it is larger than 16 MiB"},
      {"--events " + token.string(),
       token.string() + ": line 1: unknown event '" + std::string(32, 'a') + "'... (10485760 bytes)"},
      {"--data /nonexistent/data", "--data /nonexistent/data is no folder"},
      {"--data " + file.string(), "--data " + file.string() + " is no folder"},
      // Refused before the first of a hundred million frames, not after the last.
      {"--frames 100000000 --screenshot /nonexistent/shot.png",
       "--screenshot /nonexistent/shot.png cannot be written: its folder does not exist"},
      {"--screenshot " + folder.string(),
       "--screenshot " + folder.string() + " cannot be written: it is not a regular file"},
  };
  // Each case must exit with status 2 and print nothing but the prefixed message and one newline.
  // Failure notes cut the arguments to 80 and the output to 500 characters, so the long cases stay
  // readable.
  for (const auto& c : kCases) {
    HeadlessResult r = RunHeadless(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments.substr(0, 80) << "\n" << r.output.substr(0, 500);
    EXPECT_EQ(r.output, "zqgpu-headless: " + c.message + "\n") << c.arguments.substr(0, 80);
  }
}

// Help must exit with status 0 and name both an event form and the frame range that the refusals
// quote.
TEST(HeadlessRunner, HelpListsTheEventFormsAndTheRanges) {
  HeadlessResult help = RunHeadless("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("FRAME keydown CODE"), std::string::npos);
  EXPECT_NE(help.output.find("Number of frames to draw, 1 to 100000000"), std::string::npos);
}
