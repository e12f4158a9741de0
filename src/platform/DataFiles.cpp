/*
 * Maps data file names under a folder to paths, matching each component without regard to letter
 * case. Regular files are read whole into memory streams within a size limit, and refusals go to
 * the console. Folder matches either scan the directory each time or, while any TFolderListings
 * lives, come from a lower-cased listing per folder kept under a lock and dropped with the last
 * holder. Open uses the opener callback instead when one is set.
 */
#include "platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/Console.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Lower-cased name to the first entry of that name in directory order.
std::unordered_map<std::string, fs::path> ListFolder(const fs::path& folder) {
  std::unordered_map<std::string, fs::path> listing;
  std::error_code ec;
  // An empty folder means the current directory, and an unreadable one yields an empty listing.
  // try_emplace keeps the first name per key, so of "A.txt" and "a.TXT" the one earlier in
  // directory order wins.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec))
    listing.try_emplace(Lower(entry.path().filename().string()), entry.path());
  return listing;
}

// Without a listing to keep, the scan stops at the first match.
fs::path ScanFolder(const fs::path& folder, const std::string& key) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec))
    if (Lower(entry.path().filename().string()) == key) return entry.path();
  return {};
}

using FolderMatch = std::function<fs::path(const fs::path& folder, const fs::path& part)>;

fs::path ResolveIgnoringCase(const fs::path& path, const FolderMatch& match) {
  std::error_code ec;
  // A path that exists as written is returned without any scanning.
  if (fs::exists(path, ec)) return path;
  fs::path found = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    fs::path exact = found / part;
    // Components that exist, and "." and "..", are kept as written; only the others are matched.
    if (fs::exists(exact, ec) || part == "." || part == "..") {
      found = exact;
      continue;
    }
    fs::path matched = match(found, part);
    // One unmatched component returns the whole path unchanged, a path the top check already found
    // missing.
    if (matched.empty()) return path;
    found = matched;
  }
  return found;
}

class FileHandle {
 public:
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the regular-file test after
  // fstat then rejects it.
  explicit FileHandle(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads to the end, or to one byte past `limit` for a file that grew after it was measured.
bool ReadAll(int fd, std::string& bytes, size_t expected, size_t limit) {
  bytes.clear();
  bytes.reserve(std::min(expected, limit) + 1);
  char buffer[65536];
  while (bytes.size() <= limit) {
    // Never asks for more than limit + 1 bytes in all: with limit 100 reading stops at 101 bytes,
    // which the caller takes as too large.
    ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Falls back to the current directory when /proc/self/exe cannot be read.
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindIgnoringCase(const fs::path& path) {
  return ResolveIgnoringCase(
      path, [](const fs::path& folder, const fs::path& part) { return ScanFolder(folder, Lower(part.string())); });
}

TDataFiles::TDataFiles(fs::path folder, const TVORN3_Console* console)
    : folder_(std::move(folder)), console_(console) {}

fs::path TDataFiles::FindIgnoringCase(const fs::path& path) const {
  return ResolveIgnoringCase(
      path, [this](const fs::path& folder, const fs::path& part) { return MatchInFolder(folder, part); });
}

fs::path TDataFiles::MatchInFolder(const fs::path& folder, const fs::path& part) const {
  std::lock_guard guard(listings_.lock);
  const std::string key = Lower(part.string());
  // With no holder alive nothing is cached, but the scan still counts as a listing.
  if (listings_.holders == 0) {
    ++listings_.count;
    return ScanFolder(folder, key);
  }
  auto [cached, added] = listings_.folders.try_emplace(folder);
  if (added) {
    ++listings_.count;
    cached->second = ListFolder(folder);
  }
  auto it = cached->second.find(key);
  return it == cached->second.end() ? fs::path() : it->second;
}

size_t TDataFiles::ListingCount() const {
  std::lock_guard guard(listings_.lock);
  return listings_.count;
}

TFolderListings::TFolderListings(const TDataFiles& files) : files_(files) {
  std::lock_guard guard(files_.listings_.lock);
  ++files_.listings_.holders;
}

TFolderListings::~TFolderListings() {
  std::lock_guard guard(files_.listings_.lock);
  // The last holder to go clears the cache, so later lookups see the directory as it is then.
  if (--files_.listings_.holders == 0) files_.listings_.folders.clear();
}

fs::path TDataFiles::Path(std::string_view name) const {
  std::string unix(name);
  std::replace(unix.begin(), unix.end(), '\\', '/');
  bool absolute = !name.empty() && name.front() == '/';
  // Names not starting with '/' go under folder_ with any root stripped: "Units\Tank.gm" becomes
  // folder_/Units/Tank.gm.
  fs::path path = absolute ? fs::path(unix) : folder_ / fs::path(unix).relative_path();
  // Normalising first removes "." and folds "..": "a/../b" becomes "b".
  return FindIgnoringCase(path.lexically_normal());
}

TFileRead ReadRegularFile(const fs::path& path, std::string& bytes, size_t limit, std::string& reason) {
  bytes.clear();
  // The system would open the name cut at the NUL: another file than the one named.
  if (path.native().find('\0') != std::string::npos) {
    reason = "the name holds a NUL byte";
    return TFileRead::Refused;
  }
  FileHandle file(path);
  if (file.fd() < 0) {
    reason = std::strerror(errno);
    // A missing file or folder is Missing, which OpenRegularFile does not log; every other failure
    // is Refused.
    return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : TFileRead::Refused;
  }
  struct stat status {};
  // fstat on the open descriptor checks the very file that will be read.
  if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = "not a regular file";
    return TFileRead::Refused;
  }
  const auto size = static_cast<size_t>(std::max<off_t>(status.st_size, 0));
  if (size <= limit && !ReadAll(file.fd(), bytes, size, limit)) {
    reason = std::strerror(errno);
    bytes.clear();
    return TFileRead::Refused;
  }
  if (size > limit || bytes.size() > limit) {
    reason = "larger than " + SizeText(limit);
    bytes.clear();
    return TFileRead::Refused;
  }
  return TFileRead::Read;
}

std::string SizeText(size_t bytes) {
  constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB"};
  size_t unit = 0;
  // Only exact multiples step up a unit: 1048576 gives "1 MiB", while 1536 stays "1536 bytes" and
  // 0 stays "0 bytes".
  while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0) {
    bytes /= 1024;
    ++unit;
  }
  return std::to_string(bytes) + " " + kUnits[unit];
}

void TDataFiles::WriteRefusal(const std::string& what, const std::string& reason) const {
  if (console_) console_->Write(ToUtf16("Data file refused: " + what + ": " + reason));
}

std::unique_ptr<std::istream> TDataFiles::OpenRegularFile(std::string_view name) const {
  fs::path path = Path(name);
  std::string bytes;
  std::string reason;
  TFileRead read = ReadRegularFile(path, bytes, kMaxDataFile, reason);
  if (read == TFileRead::Refused) WriteRefusal(path.string(), reason);
  if (read != TFileRead::Read) return nullptr;
  return std::make_unique<std::istringstream>(std::move(bytes));
}

std::unique_ptr<std::istream> TDataFiles::Open(std::string_view name) const {
  // An opener replaces filesystem reading entirely, for every caller of Open.
  return opener_ ? opener_(name) : OpenRegularFile(name);
}

bool TDataFiles::Read(std::string_view name, std::string& bytes, size_t limit) const {
  // Refused by its size before the opener reads up to kMaxDataFile of it.
  std::error_code ec;
  const fs::path path = Path(name);
  // This check needs the name to resolve to a regular file on disk; otherwise, or on a size error,
  // only the read loop below enforces the limit.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) > limit && !ec) {
    WriteRefusal(std::string(name), "larger than " + SizeText(limit));
    bytes.clear();
    return false;
  }
  auto stream = Open(name);
  if (!stream) return false;
  bytes.clear();
  char buffer[65536];
  // Reading stops once more than limit bytes are held or the stream ends, so it may pass the limit
  // by up to one buffer.
  while (bytes.size() <= limit && stream->read(buffer, sizeof buffer).gcount() > 0)
    bytes.append(buffer, static_cast<size_t>(stream->gcount()));
  if (bytes.size() <= limit) return true;
  WriteRefusal(std::string(name), "larger than " + SizeText(limit));
  bytes.clear();
  return false;
}
