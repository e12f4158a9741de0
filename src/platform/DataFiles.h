#pragma once
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class TVORN3_Console;

// /proc/self/exe's folder (the working folder when it cannot be read).
std::filesystem::path ExecutableFolder();

// Resolves `path` component by component ignoring case; returns it unchanged when no match.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

// The most any data file may hold unless its reader sets a lower limit.
constexpr size_t kMaxDataFile = size_t(256) << 20;

enum class TFileRead { Read, Missing, Refused };
// Reads the whole of the regular file at `path` (links followed). Anything else (a folder,
// a device, a FIFO) is refused without waiting on it, as is a file over `limit` bytes;
// `reason` then says why, without the path. A file that is not there is Missing.
TFileRead ReadRegularFile(const std::filesystem::path& path, std::string& bytes, size_t limit, std::string& reason);
// A size in the largest unit it is a whole number of, for messages: "4 MiB".
std::string SizeText(size_t bytes);

// The data folders (shaders, GMs, fonts, interface, lua) below one folder that stands for
// the executable's, and the opener that reads them.
class TDataFiles {
 public:
  // Opens a data file for binary reading; null when it cannot be opened. The caller owns it.
  using Opener = std::function<std::unique_ptr<std::istream>(std::string_view name)>;

  // Refusals are written to `console` (may be null), which must outlive this.
  explicit TDataFiles(std::filesystem::path folder, const TVORN3_Console* console = nullptr);
  TDataFiles(const TDataFiles&) = delete;
  TDataFiles& operator=(const TDataFiles&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // Turns a data name as the system writes it ("\shaders\quad120", "GMs\x.gmz") into a
  // path: "\" becomes "/", an absolute "/..." name stays as it is, anything else is
  // joined with Folder(). Where the exact path does not exist, each component is
  // matched ignoring case, so names may be spelled in any case.
  std::filesystem::path Path(std::string_view name) const;
  // FindIgnoringCase, answered from the folder listings while a TFolderListings lives.
  std::filesystem::path FindIgnoringCase(const std::filesystem::path& path) const;
  // Folders listed or scanned for a case-insensitive match so far.
  size_t ListingCount() const;

  // The default opener reads through ReadRegularFile (kMaxDataFile) and writes a refusal
  // to the console; a missing file is silent.
  std::unique_ptr<std::istream> Open(std::string_view name) const;
  // Replaces the opener; an empty one restores the default.
  void SetOpener(Opener opener) { opener_ = std::move(opener); }
  // Reads a whole data file of at most `limit` bytes; false when it cannot be opened or is longer.
  bool Read(std::string_view name, std::string& bytes, size_t limit = kMaxDataFile) const;

 private:
  friend class TFolderListings;
  // Lower-cased name to the first entry of that name in directory order.
  using Listing = std::unordered_map<std::string, std::filesystem::path>;
  struct Listings {
    std::mutex lock;
    int holders = 0;
    size_t count = 0;
    std::map<std::filesystem::path, Listing> folders;
  };

  std::filesystem::path MatchInFolder(const std::filesystem::path& folder, const std::filesystem::path& part) const;
  std::unique_ptr<std::istream> OpenRegularFile(std::string_view name) const;
  void WriteRefusal(const std::string& what, const std::string& reason) const;

  std::filesystem::path folder_;
  const TVORN3_Console* console_;
  Opener opener_;
  mutable Listings listings_;
};

// While one lives, the data files' FindIgnoringCase lists each folder once and answers
// from that listing: a start-up that looks for thousands of missing palettes lists the
// GMs folder once, not once per model. Files created meanwhile may be missed, so hold
// one only for a start-up.
class TFolderListings {
 public:
  explicit TFolderListings(const TDataFiles& files);
  ~TFolderListings();
  TFolderListings(const TFolderListings&) = delete;
  TFolderListings& operator=(const TFolderListings&) = delete;

 private:
  const TDataFiles& files_;
};
