#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA pixels stored bottom row first (as GL reads them) as an opaque RGB PNG
// file: what a screen shows has no transparency, whatever alpha the drawing left.
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);

// Why a file could not be written at `path` (a folder that is missing or not writable,
// a file that is not a regular one or is read-only); empty when it could.
std::string WhyUnwritable(const std::string& path);
