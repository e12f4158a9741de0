#pragma once
#include <cstdint>
#include <vector>

// The colour buffer being drawn, `width` x `height` from the lower left corner, as
// RGBA bytes bottom row first: a screenshot of the frame before it is presented.
std::vector<uint8_t> ReadFramePixels(int width, int height);
