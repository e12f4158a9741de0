/*
 * Loads PNG files into TImage buffers and writes them back through libpng's simplified png_image
 * API. Pixels are one-byte gray, or four-byte RGBA when channels is 4. Reading takes three steps.
 * The header is parsed from the whole file held in memory. SizeRefusal then checks the claimed
 * size against the image limits and the file length. Only after that is the pixel buffer allocated
 * and decoded. Every failure returns false and puts the path, prefixed, into error.
 */
#include "Png.h"

#include <png.h>

#include "QGUI/resources/ImageLimits.h"
#include "platform/DataFiles.h"

namespace {

// A channel count of 4 selects RGBA; any other count is read and written as one-byte gray.
png_uint_32 Format(int channels) { return channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY; }

// Deflate packs at most 1032 bytes into one, and no row is smaller than one bit a pixel:
// a file too short for the image its header claims cannot hold it.
std::string SizeRefusal(png_uint_32 width, png_uint_32 height, size_t fileSize) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  // The side check runs first, so the pixel product below multiplies sides already bounded by
  // kMaxImageSide.
  if (width > png_uint_32(kMaxImageSide) || height > png_uint_32(kMaxImageSide))
    return "a " + size + " image is larger than " + std::to_string(kMaxImageSide) + " pixels on a side";
  if (int64_t(width) * height > kMaxImagePixels)
    return "a " + size + " image has more than " + std::to_string(kMaxImagePixels) + " pixels";
  // Example: a 1000 x 1000 image needs 1000 * (125 + 1) = 126000 bytes. A 59-byte file allows 59 *
  // 1032 + 65536 = 126424 and passes, while a 58-byte file allows 125392 and is refused.
  const uint64_t leastData = uint64_t(height) * ((uint64_t(width) + 7) / 8 + 1);
  if (leastData > uint64_t(fileSize) * 1032 + 65536)
    return "the file is too short for the " + size + " image it claims";
  return {};
}

}  // namespace

bool ReadPng(const std::string& path, int channels, TImage& image, std::string& error) {
  std::string bytes;
  std::string reason;
  if (ReadRegularFile(path, bytes, kMaxImageFile, reason) != TFileRead::Read) {
    error = path + ": " + reason;
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Only the header is read here; afterwards png.width and png.height are known, but no pixels are
  // decoded yet.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = path + ": " + png.message;
    return false;
  }
  if (std::string refusal = SizeRefusal(png.width, png.height, bytes.size()); !refusal.empty()) {
    // begin_read has set up libpng state, which this early exit must release.
    png_image_free(&png);
    error = path + ": " + refusal;
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which sizes the buffer from width, height and
  // this format; libpng converts the file's own colour type to it while decoding.
  png.format = Format(channels);
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = channels;
  image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
  // A row stride of 0 means rows are packed at width times the format's bytes per pixel, which
  // matches the buffer sized above.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const TImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = Format(image.channels);
  // Precondition: image.pixels holds width * height packed pixels, 4 bytes each when channels is 4
  // and 1 byte otherwise, because stride 0 makes libpng read exactly that much.
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    error = path + ": " + png.message;
    return false;
  }
  return true;
}
