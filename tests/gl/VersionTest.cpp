/*
 * Tests two functions. ParseVersionString reads up to four dot-separated leading numbers of a
 * driver version text into a four-byte record. DriverWarning turns a renderer name and such a
 * record into a warning line, or into an empty string when there is nothing to report.
 */
#include <gtest/gtest.h>

#include "gl/OGL.h"
#include "gl/OGLRenderer.h"

using Version = std::array<uint8_t, 4>;

TEST(VersionString, KeepsTheLeadingDigitsAndDots) {
  // Parsing stops at the first space, and unused slots stay 0.
  EXPECT_EQ(ParseVersionString("2.1.2 NVIDIA 580.1"), (Version{2, 1, 2, 0}));
  EXPECT_EQ(ParseVersionString("4.6.0 Mesa 22.3.6"), (Version{4, 6, 0, 0}));
  EXPECT_EQ(ParseVersionString("1.4"), (Version{1, 4, 0, 0}));
  EXPECT_EQ(ParseVersionString("3.3.0.4 build"), (Version{3, 3, 0, 4}));
  // A fifth number is dropped once all four slots are full.
  EXPECT_EQ(ParseVersionString("1.2.3.4.5"), (Version{1, 2, 3, 4}));
}

// Text that does not start with a digit gives all zeros. An empty field between dots still takes a
// slot as 0, and a number past 255 wraps, as 300 gives 300 − 256 = 44.
TEST(VersionString, EmptyOrOddTextGivesZeros) {
  EXPECT_EQ(ParseVersionString(""), (Version{0, 0, 0, 0}));
  EXPECT_EQ(ParseVersionString("OpenGL ES 3.2"), (Version{0, 0, 0, 0}));
  EXPECT_EQ(ParseVersionString("4..1"), (Version{4, 0, 1, 0}));
  // Each number is kept as one byte, as the version record holds it.
  EXPECT_EQ(ParseVersionString("300.2"), (Version{44, 2, 0, 0}));
}

// The software fallback name and a version below 2.1 each get their own message; a 2.0 version and
// a 4.5 software rasteriser get none.
TEST(DriverWarning, SoftwareFallbackAndOldVersionsAreNamed) {
  EXPECT_EQ(DriverWarning("GDI Generic", {1, 1, 0, 0}),
            "Error: GDI Generic Fallback Driver detected. OpenGL driver not installed!. App May Crash.");
  EXPECT_EQ(DriverWarning("Some 1.x card", {1, 4, 0, 0}),
            "Error: OpenGL Version is v1.4.0 . App requires at least v2.1");
  EXPECT_EQ(DriverWarning("Some 2.0 card", {2, 0, 0, 0}), "");
  EXPECT_EQ(DriverWarning("llvmpipe (LLVM 15.0.6, 256 bits)", {4, 5, 0, 0}), "");
}
