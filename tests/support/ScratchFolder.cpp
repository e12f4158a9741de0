/*
 * Gives each test its own folder under the system temporary directory and removes it recursively
 * when the object is destroyed. Write, Fifo and Link each create any missing parent folders first.
 * They then place a file, a named pipe or a symbolic link at a path relative to the folder, and
 * return its full path.
 */
#include "ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view tag) {
  // Shared by every instance, so two folders with the same tag in one process still get distinct
  // names.
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("zq_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Anything left at this name is cleared first, so the folder always starts empty.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal through ec instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path ScratchFolder::Write(const fs::path& relative, std::string_view bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

fs::path ScratchFolder::Fifo(const fs::path& relative) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  ::mkfifo(file.c_str(), 0600);
  return file;
}

fs::path ScratchFolder::Link(const fs::path& relative, const fs::path& target) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  fs::create_symlink(target, file);
  return file;
}
