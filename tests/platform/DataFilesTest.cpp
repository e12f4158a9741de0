#include <gtest/gtest.h>

#include "RecordingPlatform.h"
#include "ScratchFolder.h"
#include "platform/DataFiles.h"

namespace fs = std::filesystem;

TEST(ReadRegularFile, ReadsRegularFilesAndRefusesTheRestWithoutBlocking) {
  ScratchFolder folder("read");
  std::string bytes;
  std::string reason;
  EXPECT_EQ(ReadRegularFile(folder.Write("a.txt", "abc"), bytes, 3, reason), TFileRead::Read);
  EXPECT_EQ(bytes, "abc");
  EXPECT_EQ(ReadRegularFile(folder.Link("link.txt", folder.Path() / "a.txt"), bytes, 3, reason), TFileRead::Read);
  EXPECT_EQ(bytes, "abc");

  EXPECT_EQ(ReadRegularFile(folder.Path() / "a.txt", bytes, 2, reason), TFileRead::Refused);
  EXPECT_EQ(reason, "larger than 2 bytes");
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadRegularFile(folder.Path() / "none.txt", bytes, 10, reason), TFileRead::Missing);
  EXPECT_EQ(ReadRegularFile(folder.Path() / "a.txt" / "below", bytes, 10, reason), TFileRead::Missing);

  // A FIFO nobody writes to would block an open for reading for ever; /dev/zero never ends.
  for (const fs::path& path : {folder.Fifo("fifo"), folder.Link("zero", "/dev/zero"), folder.Path()}) {
    EXPECT_EQ(ReadRegularFile(path, bytes, kMaxDataFile, reason), TFileRead::Refused) << path;
    EXPECT_EQ(reason, "not a regular file");
  }
}

TEST(DataFiles, RefusalsGoToTheConsoleAndMissingFilesAreSilent) {
  ScratchFolder folder("open");
  folder.Write("GMs/x.p16", std::string(100, 'p'));
  fs::path fifo = folder.Fifo("GMs/fifo.p16");
  RecordingPlatform platform(folder.Path());
  const TDataFiles& files = platform.DataFiles();
  auto stream = files.Open("gms\\X.P16");
  ASSERT_TRUE(stream);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), std::string(100, 'p'));
  EXPECT_FALSE(files.Open("GMs\\missing.p16"));
  EXPECT_TRUE(platform.lines.empty());
  EXPECT_FALSE(files.Open("GMs\\fifo.p16"));
  std::string bytes;
  EXPECT_FALSE(files.Read("GMs\\x.p16", bytes, 99));
  EXPECT_EQ(platform.lines, (std::vector<std::string>{"Data file refused: " + fifo.string() + ": not a regular file",
                                                      "Data file refused: GMs\\x.p16: larger than 99 bytes"}));
}

// Hostile names and sizes are refused before anything is read: a name cut at its NUL
// names another file, and a file over the limit is not read up to the opener's own.
TEST(DataFiles, NulNamesAndOversizedFilesAreRefusedBeforeReading) {
  ScratchFolder folder("hostile");
  folder.Write("shaders/plasma", "void main() {}");
  folder.Write("interface/big.png", std::string(100, 'p'));
  std::string bytes, reason;
  const std::string cut("shaders/plasma\0.fglsl", 21);
  EXPECT_EQ(ReadRegularFile(folder.Path() / cut, bytes, kMaxDataFile, reason), TFileRead::Refused);
  EXPECT_EQ(reason, "the name holds a NUL byte");

  int opened = 0;
  RecordingPlatform platform(folder.Path());
  platform.DataFiles().SetOpener([&](std::string_view) {
    ++opened;
    return std::unique_ptr<std::istream>();
  });
  EXPECT_FALSE(platform.DataFiles().Read("interface\\big.png", bytes, 99));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(platform.lines, (std::vector<std::string>{"Data file refused: interface\\big.png: larger than 99 bytes"}));
}

// Within a listing scope each folder is listed once; a name looked for and not found
// stays not found there, even once the file exists.
TEST(FolderListings, ListEachFolderOnceWhileOneLives) {
  ScratchFolder folder("listings");
  folder.Write("Data/Tank.gmz", "t");
  const fs::path missing = folder.Path() / "data" / "tank.p16";
  const TDataFiles files(folder.Path());
  {
    TFolderListings listings(files);
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(files.FindIgnoringCase(folder.Path() / "data" / "TANK.GMZ"), folder.Path() / "Data" / "Tank.gmz");
      EXPECT_EQ(files.FindIgnoringCase(missing), missing);
    }
    EXPECT_EQ(files.ListingCount(), 2u);
    folder.Write("Data/Tank.p16", "p");
    EXPECT_EQ(files.FindIgnoringCase(missing), missing);
  }
  EXPECT_EQ(files.FindIgnoringCase(missing), folder.Path() / "Data" / "Tank.p16");
  EXPECT_EQ(files.ListingCount(), 4u);
  EXPECT_EQ(FindIgnoringCase(missing), folder.Path() / "Data" / "Tank.p16");
}
