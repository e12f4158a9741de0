/*
 * Passes arbitrary bytes to DecodePNG and discards the image and the error.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "QGUI/resources/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TQGUI_Image image;
  std::string error;
  DecodePNG(data, size, image, error);
  return 0;
}
