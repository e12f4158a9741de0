/*
 * Saves a GL-read RGBA buffer as a PNG through libpng's simplified API, and tells ahead of time
 * why a path cannot be written.
 */
#include "app/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error) {
  // The multiply is done in size_t after the cast, so width times height cannot overflow int
  // before the size check; e.g. 1024 x 768 needs 3145728 bytes.
  const size_t pixels = static_cast<size_t>(width) * height;
  if (rgba.size() < pixels * 4) {
    error = "not enough pixels";
    return false;
  }
  // Alpha is dropped by copying only the first three bytes of each pixel.
  std::vector<uint8_t> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  // fclose runs on every return, including a libpng failure.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // A negative stride tells libpng the buffer holds the bottom row first.
  if (!png_image_write_to_stdio(&image, file.get(), 0, rgb.data(), -width * 3, nullptr)) {
    error = image.message;
    return false;
  }
  return true;
}

std::string WhyUnwritable(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (fs::exists(file, ec)) {
    if (!fs::is_regular_file(file, ec)) return "it is not a regular file";
    return access(path.c_str(), W_OK) == 0 ? "" : "it is read-only";
  }
  fs::path folder = file.parent_path();
  // A bare file name has an empty parent, which stands for the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "its folder does not exist";
  // Creating a file needs both write and search permission on its folder.
  return access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "its folder is not writable";
}
