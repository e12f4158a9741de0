#include <gtest/gtest.h>

#include "LabelFixture.h"
#include "TestImages.h"

using Lines = std::vector<std::u16string>;

namespace {

std::string Record(uint8_t count, uint8_t red, uint8_t green, uint8_t blue, uint8_t kind) {
  return std::string{char(count), char(red), char(green), char(blue), char(kind)};
}
std::string Own(uint8_t count) { return Record(count, 0, 0, 0, ColourRun::kElement); }

std::vector<int> Counts(const std::string& runs) {
  std::vector<int> counts;
  for (size_t i = 0; i + ColourRun::kSize <= runs.size(); i += ColourRun::kSize) counts.push_back(uint8_t(runs[i]));
  return counts;
}

}  // namespace

TEST_F(LabelTest, LineBreaksInEveryFormAndEmptyLines) {
  TQGUI_Label& label = Label();
  EXPECT_EQ(label.lines, (Lines{u"Untitled"}));
  EXPECT_EQ(label.col1.alpha, 0);
  struct Case {
    std::u16string text;
    Lines lines;
  };
  const Case cases[] = {
      {u"ab\r\ncd", {u"ab", u"cd"}},
      {u"ab\ncd", {u"ab", u"cd"}},
      {u"ab\n\rcd", {u"ab", u"cd"}},
      {u"ab\r", {u"ab"}},
      {u"", {}},
      {u"\r\r", {u"", u""}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r\n\r\nb", {u"a", u"", u"b"}},
      // Pairs collapse again and again: a CR among any number of LFs is one break.
      {u"a\r\n\n\n\nb", {u"a", u"b"}},
      {u"a\n\n\r\n\nb", {u"a", u"b"}},
  };
  for (const Case& c : cases) {
    label.SetText(c.text);
    EXPECT_EQ(label.lines, c.lines) << label.lines.size();
    EXPECT_EQ(label.lineColourRuns.size(), label.lines.size());
  }
  label.SetText(u"");
  EXPECT_EQ(label.GetText(), u"");
  label.SetText(u"one\ntwo");
  EXPECT_EQ(label.GetText(), u"one\rtwo");
}

TEST_F(LabelTest, ColourCodesBecomeRunsAndComeBackInGetText) {
  TQGUI_Label& label = Label();
  label.SetText(u"x#CFF0000y");
  EXPECT_EQ(label.lines, (Lines{u"xy"}));
  // The first two digits are blue.
  EXPECT_EQ(label.lineColourRuns[0], Own(1) + Record(1, 0, 0, 255, 0));
  EXPECT_EQ(label.GetText(), u"x#CFF0000y");

  // Five digits, a lower-case c or a code cut by the line end stay text.
  label.SetText(u"#C12345 #c0000FF #C0000F\r#CFF");
  EXPECT_EQ(label.lines, (Lines{u"#C12345 #c0000FF #C0000F", u"#CFF"}));
  EXPECT_EQ(label.lineColourRuns, (std::vector<std::string>{"", ""}));

  // Equal codes in a row make one run; lines before the first code have none, lines
  // after it are covered wholly, and a code never carries into the next line.
  label.SetText(u"plain\rab#C00ff00cd#C00FF00ef#C0000FFg\rnext");
  EXPECT_EQ(label.lines, (Lines{u"plain", u"abcdefg", u"next"}));
  EXPECT_EQ(label.lineColourRuns[0], "");
  EXPECT_EQ(label.lineColourRuns[1], Own(2) + Record(4, 0, 255, 0, 0) + Record(1, 255, 0, 0, 0));
  EXPECT_EQ(label.lineColourRuns[2], Own(4));
  EXPECT_EQ(label.GetText(), u"plain\rab#C00FF00cdef#C0000FFg\rnext");

  std::u16string text = u"mixed #C123456 (text) #CABCDEFend\rline two#C000000.";
  label.SetText(text);
  std::u16string once = label.GetText();
  EXPECT_EQ(once, text);
  label.SetText(once);
  EXPECT_EQ(label.GetText(), once);
}

TEST_F(LabelTest, RunsHoldAtMost255Characters) {
  TQGUI_Label& label = Label();
  label.SetText(u"#C0000FF" + std::u16string(600, u'a'));
  EXPECT_EQ(Counts(label.lineColourRuns[0]), (std::vector<int>{255, 255, 90}));
  // One code in front of the whole colour, however many runs it takes.
  EXPECT_EQ(label.GetText(), u"#C0000FF" + std::u16string(600, u'a'));

  // Before the label's first code the count is not capped; the code then splits it.
  label.SetText(std::u16string(300, u'b') + u"#C00FF00cc");
  EXPECT_EQ(Counts(label.lineColourRuns[0]), (std::vector<int>{255, 45, 2}));
  EXPECT_EQ(label.lineColourRuns[0].substr(0, 10), Own(255) + Own(45));
}

TEST_F(LabelTest, RunCursorSplitsRunsAtTheCut) {
  const std::string runs = Record(3, 1, 2, 3, 0) + Own(4);
  TQGUI_RunCursor cursor(runs);
  EXPECT_EQ(cursor.TakeRuns(2), Record(2, 1, 2, 3, 0));
  EXPECT_EQ(cursor.TakeRuns(3), Record(1, 1, 2, 3, 0) + Own(2));
  EXPECT_EQ(cursor.TakeRuns(10), Own(2));
  EXPECT_EQ(cursor.TakeRuns(1), "");
  TQGUI_RunCursor empty("");
  EXPECT_EQ(empty.TakeRuns(5), "");
}

TEST_F(LabelTest, TextCaseMapsWideTextInPlace) {
  TQGUI_Label& label = Label();
  label.SetText(u"Hello wORLD");
  label.SetTextCase(CASE_UPPER);
  EXPECT_EQ(label.lines[0], u"HELLO WORLD");
  // The text before the mapping is gone.
  label.SetTextCase(CASE_NORMAL);
  EXPECT_EQ(label.lines[0], u"HELLO WORLD");
  label.SetTextCase(CASE_TITLE);
  EXPECT_EQ(label.lines[0], u"Hello World");
  label.SetText(u"élan ÉTÉ  x-ray\tnew ПРИВЕТ мир");
  EXPECT_EQ(label.lines[0], u"Élan Été  X-ray\tnew Привет Мир");
  label.SetTextCase(CASE_LOWER);
  EXPECT_EQ(label.lines[0], u"élan été  x-ray\tnew привет мир");

  // Full mapping may lengthen a run: its colour stays on the same letters.
  label.SetTextCase(CASE_UPPER);
  label.SetText(u"Stra#C0000FFße!");
  EXPECT_EQ(label.lines[0], u"STRASSE!");
  EXPECT_EQ(label.lineColourRuns[0], Own(4) + Record(4, 255, 0, 0, 0));
  EXPECT_EQ(label.GetText(), u"STRA#C0000FFSSE!");

  // Unpaired surrogates pass through unchanged.
  label.SetText(
      std::u16string(u"a\xD800"
                     u"b\xDC00"));
  EXPECT_EQ(label.lines[0], std::u16string(u"A\xD800"
                                           u"B\xDC00"));
}

TEST_F(LabelTest, WordWrapBreaksAfterBreakCharactersAndCarriesRuns) {
  TQGUI_Label& label = Label(0, 0, 0);
  const int space = Width(label, u" ");
  const int word = Width(label, u"abcd");
  label.w = word + space + word / 2 + 6;
  label.SetText(u"abcd abcd(xxxxxxxxxx #CFF0000abcdabcdabcd");
  label.SetWordWrap(true);
  ASSERT_GE(label.wrappedLines.size(), 3u);
  // The break character stays at the end of the line it ends.
  EXPECT_EQ(label.wrappedLines[0], u"abcd ");
  EXPECT_EQ(label.wrappedLines[1].back(), u'(');
  std::u16string joined;
  for (const auto& line : label.wrappedLines) joined += line;
  EXPECT_EQ(joined, label.lines[0]);
  // A word longer than the width is cut where the font stops fitting.
  const std::u16string& last = label.wrappedLines.back();
  EXPECT_LE(Width(label, last), label.w - 6 + Width(label, u"d"));
  // Runs follow the characters: each wrapped line's runs cover exactly its text.
  size_t coloured = 0;
  for (size_t i = 0; i < label.wrappedLines.size(); ++i) {
    int covered = 0;
    for (int count : Counts(label.wrappedColourRuns[i])) covered += count;
    EXPECT_EQ(size_t(covered), label.wrappedLines[i].size()) << i;
    if (label.wrappedColourRuns[i].find(Record(1, 0, 0, 255, 0).substr(1)) != std::string::npos) ++coloured;
  }
  EXPECT_GE(coloured, 2u);

  // Narrower than one character, or no width at all: the rest goes on one line.
  for (int width : {3, 0, -50}) {
    label.w = width;
    label.Rewrap();
    ASSERT_EQ(label.wrappedLines.size(), 1u) << width;
    EXPECT_EQ(label.wrappedLines[0], label.lines[0]);
  }
  label.SetWordWrap(false);
  EXPECT_TRUE(label.wrappedLines.empty());
}

TEST_F(LabelTest, WrappingWaitsForTheFontAndFollowsResizes) {
  auto& label = static_cast<TQGUI_Label&>(Make(TYPE_LABEL));
  label.w = 60;
  label.SetText(u"one two three four five");
  label.SetWordWrap(true);
  EXPECT_TRUE(label.wrapPending);
  EXPECT_TRUE(label.wrappedLines.empty());
  Frame();
  EXPECT_FALSE(label.wrapPending);
  size_t narrow = label.wrappedLines.size();
  EXPECT_GT(narrow, 1u);
  label.SetWidth(1000);
  Frame();
  EXPECT_EQ(label.wrappedLines.size(), 1u);
  // A case change reaches the wrapped copies too.
  label.SetTextCase(CASE_UPPER);
  EXPECT_EQ(label.wrappedLines[0], u"ONE TWO THREE FOUR FIVE");
}

TEST_F(LabelTest, HeightFollowsTheFontUntilSetExplicitly) {
  TQGUI_Label& label = Label(0, 0, 200, u"text");
  const int lh = LineHeight(label);
  label.h = 100;
  Frame();
  EXPECT_EQ(label.h, lh);
  label.SetHeight(3);
  EXPECT_FALSE(label.heightFollowsFont);
  Frame();
  EXPECT_EQ(label.h, lh);
  label.SetHeight(100);
  Frame();
  EXPECT_EQ(label.h, 100);
  // A wrapping label keeps a bigger height but is never lower than a line.
  TQGUI_Label& wrapping = Label(0, 0, 200, u"text");
  wrapping.SetWordWrap(true);
  wrapping.h = 90;
  Frame();
  EXPECT_EQ(wrapping.h, 90);
  wrapping.h = 2;
  Frame();
  EXPECT_EQ(wrapping.h, lh);
}

TEST_F(LabelTest, AutoSizeGrowsToTheTextAndNeverShrinks) {
  TQGUI_Label& label = Label(0, 0, 10, u"short\ra much longer line");
  label.autosize = true;
  Frame();
  const int widest = Width(label, u"a much longer line");
  EXPECT_EQ(label.w, widest + 4);
  label.SetText(u"x");
  label.autosizePending = true;
  Frame();
  EXPECT_EQ(label.w, widest + 4);

  // Wrapping auto-size: as wide as the widest line, capped, then as high as its lines.
  TQGUI_Label& wrapping = Label(0, 0, 10, u"one two three four five six seven");
  wrapping.autosize = true;
  wrapping.autoMaxWidth = 80;
  wrapping.SetWordWrap(true);
  Frame();
  EXPECT_EQ(wrapping.w, 80);
  EXPECT_GT(wrapping.wrappedLines.size(), 1u);
  EXPECT_EQ(wrapping.h, int(wrapping.wrappedLines.size()) * (LineHeight(wrapping) + 2));
  EXPECT_FALSE(wrapping.textChanged);
}

TEST_F(LabelTest, AddLineAppendsAsIfTheWholeTextWereSetAgain) {
  TQGUI_Label& label = Label(0, 0, 200);
  label.SetText(u"");
  label.AddLine(u"first");
  EXPECT_EQ(label.lines, (Lines{u"first"}));
  label.AddLine(u"#CFF0000red");
  label.AddLine(u"\nafter");  // the joining break swallows the LF
  label.AddLine(u"");
  label.AddLine(u"a\r\rb");
  EXPECT_EQ(label.lines, (Lines{u"first", u"red", u"after", u"a", u"", u"b"}));
  TQGUI_Label& whole = Label(0, 0, 200, label.GetText());
  EXPECT_EQ(whole.lines, label.lines);
  EXPECT_EQ(whole.lineColourRuns, label.lineColourRuns);
  EXPECT_EQ(label.lineColourRuns[2], Own(5));

  label.SetWordWrap(true);
  label.AddLine(u"wrapped too");
  EXPECT_EQ(label.wrappedLines.back(), u"wrapped too");
  label.SetText(u"\r");
  label.AddLine(u"x");
  EXPECT_EQ(label.lines, (Lines{u"x"}));  // the text was empty, so it is replaced
}

// Sizes that a script can hand a label stay linear and drawable.
TEST_F(LabelTest, HugeTextsStaySoundAndLinear) {
  TQGUI_Label& label = Label(0, 0, 400);
  label.scissor = true;
  label.SetHeight(200);

  std::u16string megabyte(512 * 1024, u'w');
  label.SetText(megabyte);
  ASSERT_EQ(label.lines.size(), 1u);
  EXPECT_LT(Frame().size(), 1200u);  // what fits across the view, not half a million quads
  label.SetWordWrap(true);
  EXPECT_GT(label.wrappedLines.size(), 1000u);
  Frame();
  label.w = 0;
  label.Rewrap();
  EXPECT_EQ(label.wrappedLines.size(), 1u);
  label.SetWordWrap(false);

  std::u16string many;
  for (int i = 0; i < 100000; ++i) many += u"line\n";
  label.SetText(u"\r" + std::u16string(100000, u'\n'));
  EXPECT_EQ(label.lines.size(), 1u);
  label.SetText(many);
  EXPECT_EQ(label.lines.size(), 100000u);
  EXPECT_EQ(label.GetText().size(), many.size() - 1);

  std::u16string codes;
  for (int i = 0; i < 10000; ++i) codes += i % 2 ? u"#C00FF00" : u"#CFF0000";
  label.SetText(codes + u"x" + codes);
  EXPECT_EQ(label.lines, (Lines{u"x"}));
  label.SetText(codes + codes.substr(0, 5));
  EXPECT_EQ(label.lines, (Lines{u"#CFF0"}));

  // Auto-sized to a line wider than 2^31 pixels, the label stays within reach and shows it.
  label.font.charGap = 32767;
  label.SetText(std::u16string(100000, u'w'));
  label.autosize = label.autosizePending = true;
  EXPECT_FALSE(Frame().empty());
  EXPECT_EQ(label.w, 1 << 30);
  label.font.charGap = 0;
  label.autosize = false;

  std::u16string broken = u"\xDC00\xD800\xD800\xDFFF";
  label.SetTextCase(CASE_TITLE);
  label.SetText(broken + u"#C0000FF" + broken);
  EXPECT_EQ(label.lines[0].size(), 8u);
  Frame();
}
