/*
 * Checks TCommandHistory, which stores entered console lines, walks them with Older and Newer, and
 * keeps a half-typed line to return to past the newest.
 */
#include <gtest/gtest.h>

#include "app/CommandHistory.h"

TEST(CommandHistory, WalksBackToTheOldestAndForwardPastTheNewest) {
  TCommandHistory history;
  // An empty history gives an empty string both ways.
  EXPECT_EQ(history.Older(), "");
  EXPECT_EQ(history.Newer(), "");
  for (const char* line : {"a", "b", "", "b", "c"}) history.Add(line);
  EXPECT_EQ(history.Size(), 3u);  // no empty line, no repeat of the newest
  EXPECT_EQ(history.Older(), "c");
  EXPECT_EQ(history.Older(), "b");
  EXPECT_EQ(history.Older(), "a");
  // Older stops at the oldest line instead of wrapping.
  EXPECT_EQ(history.Older(), "a");
  EXPECT_EQ(history.Newer(), "b");
  EXPECT_EQ(history.Newer(), "c");
  // Past the newest, Newer gives an empty line and stays there.
  EXPECT_EQ(history.Newer(), "");
  EXPECT_EQ(history.Newer(), "");
  // Entering a line, even an old one again, starts the walk at the newest.
  history.Older();
  history.Older();
  history.Add("b");
  // b is now the newest; c, before it, comes next going back.
  EXPECT_EQ(history.Older(), "b");
  EXPECT_EQ(history.Older(), "c");
}

TEST(CommandHistory, AHalfTypedLineComesBackPastTheNewest) {
  TCommandHistory history;
  // With nothing stored, Older hands back the typed text itself.
  EXPECT_EQ(history.Older("pri"), "pri");
  history.Add("a");
  // The typed "print(x" is kept while Older returns the stored line.
  EXPECT_EQ(history.Older("print(x"), "a");
  // Only the first Older of a walk keeps the typed text: this "a" does not replace it.
  EXPECT_EQ(history.Older("a"), "a");
  EXPECT_EQ(history.Newer(), "print(x");
  // Newer past the newest keeps returning the kept line.
  EXPECT_EQ(history.Newer(), "print(x");
  history.Add("b");
  history.Older("");
  // Older("") kept an empty line, so that is what Newer returns.
  EXPECT_EQ(history.Newer(), "");
}

TEST(CommandHistory, KeepsOnlyTheNewestLines) {
  TCommandHistory history;
  // Lines "0" to kMaxLines+9 are added; the first ten are dropped.
  for (size_t i = 0; i < TCommandHistory::kMaxLines + 10; ++i) history.Add(std::to_string(i));
  EXPECT_EQ(history.Size(), TCommandHistory::kMaxLines);
  std::string oldest;
  // Walking past the end stays on the oldest kept line, "10".
  for (size_t i = 0; i < TCommandHistory::kMaxLines + 5; ++i) oldest = history.Older();
  EXPECT_EQ(oldest, "10");
}
