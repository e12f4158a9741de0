/*
 * Tests the script error window that is built once per test by the fixture, which keeps pointers
 * to its backdrop and panel. The tests check the window's layout on a 1024x768 desktop and after a
 * resize, and each button's bevel callbacks and qgui_debug command. They check how errors gather
 * in the visible log and the full log, with repeats counted. They check that the console report is
 * limited to a few a second. Finally, they check that the listbox, edited one error at a time,
 * matches a listbox filled from the whole visible log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "QGUI/script/ErrorWindow.h"
#include "QGUI/script/Properties.h"
#include "QGUI/widgets/Label.h"
#include "QGUI/widgets/Listbox.h"
#include "QGUI/widgets/Scrollbar.h"
#include "ScriptFixture.h"
#include "font/FontBase.h"
#include "platform/Text.h"

namespace {

using Strings = std::vector<std::string>;

// Takes 0..255 values and divides each by 255, matching how colours are stored as floats; Grey(20,
// 127) gives red = green = blue = 20/255 and alpha = 127/255.
TQGUIColour Grey(int level, int alpha) {
  float l = float(level) / 255.0f;
  return {l, l, l, float(alpha) / 255.0f};
}

}  // namespace

class ErrorWindowTest : public ScriptTest {
 protected:
  // Building first means every test starts with the backdrop, panel and their children already
  // created, and the cached pointers are never null.
  ErrorWindowTest() {
    window().Build();
    backdrop = window().Backdrop();
    panel = window().Panel();
  }
  TQGUI_ErrorWindow& window() { return scripted->ErrorWindow(); }
  // The panel's children of one type, in creation order.
  std::vector<TQGUI_Element*> PanelChildren(int32_t type) {
    // Keeping creation order lets tests index by position: the first label is the title, the next
    // four are the buttons in caption order, and the last is the status line.
    std::vector<TQGUI_Element*> found;
    for (const auto& child : panel->Children())
      if (child->Type() == type) found.push_back(child.get());
    return found;
  }
  TQGUI_Element* backdrop = nullptr;
  TQGUI_Element* panel = nullptr;
};

// The panel is inset 50 on each side, so 1024 - 100 = 924 and 768 - 100 = 668.
TEST_F(ErrorWindowTest, TheBackdropAndPanelAreLaidOutForTheScreenAndFollowTheDesktop) {
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(backdrop->Parent(), desktop);
  EXPECT_EQ(backdrop->GetBounds(), (TQGUIRect{0, 0, 1024, 768}));
  // The backdrop starts hidden; only an error shows it.
  EXPECT_FALSE(backdrop->visible);
  EXPECT_EQ(backdrop->col1, (TQGUIColour{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 150 / 255.0f}));
  EXPECT_EQ(panel->Parent(), backdrop);
  EXPECT_EQ(panel->GetBounds(), (TQGUIRect{50, 50, 924, 668}));
  EXPECT_EQ(panel->col1, Grey(20, 127));
  EXPECT_TRUE(panel->bevel);
  EXPECT_EQ(panel->bevelCol1, Grey(0, 200));
  EXPECT_EQ(panel->bevelCol2, Grey(0, 200));
  for (TQGUI_Element* e : {backdrop, panel})
    EXPECT_TRUE(e->anchors.left && e->anchors.right && e->anchors.top && e->anchors.bottom);

  // With all four anchors set, both keep their margins: 800 - 100 = 700 and 600 - 100 = 500.
  gui->Resize(800, 600);
  EXPECT_EQ(backdrop->GetBounds(), (TQGUIRect{0, 0, 800, 600}));
  EXPECT_EQ(panel->GetBounds(), (TQGUIRect{50, 50, 700, 500}));
}

TEST_F(ErrorWindowTest, TheLogScrollbarAndLabelsSitWhereTheTableSays) {
  std::vector<TQGUI_Element*> labels = PanelChildren(TYPE_LABEL);
  ASSERT_EQ(labels.size(), 6u);  // title, four buttons, status
  ASSERT_EQ(PanelChildren(TYPE_LISTBOX).size(), 1u);
  ASSERT_EQ(PanelChildren(TYPE_SCROLLBAR).size(), 1u);
  TQGUI_Element& title = *labels[0];
  TQGUI_Element& log = *PanelChildren(TYPE_LISTBOX)[0];
  TQGUI_Element& bar = *PanelChildren(TYPE_SCROLLBAR)[0];
  TQGUI_Element& status = *labels[5];
  EXPECT_EQ(title.GetBounds(), (TQGUIRect{0, 0, 924, 0}));
  EXPECT_EQ(title.col1, Grey(10, 127));
  // The log and bar share a row: the bar starts at 20 + 871 + 1 = 892 and ends at 904, leaving 20
  // on the right of the 924-wide panel; 35 + 583 = 618 is where the status line begins.
  EXPECT_EQ(log.GetBounds(), (TQGUIRect{20, 35, 871, 583}));
  EXPECT_EQ(log.col1, Grey(20, 200));
  EXPECT_TRUE(log.shadowText && log.wordWrap && log.noMouseEvents && log.bevel);
  EXPECT_EQ(log.Scrollbar(0), &bar);
  EXPECT_EQ(bar.GetBounds(), (TQGUIRect{892, 35, 12, 583}));
  // The bar has no left anchor, unlike the backdrop and panel.
  EXPECT_FALSE(bar.anchors.left);
  EXPECT_EQ(bar.Slot(SLOT_TEXTURE2).name, "scrollbar.png");
  EXPECT_EQ(status.GetBounds(), (TQGUIRect{20, 618, 884, 50}));
  EXPECT_FALSE(status.visible);
  // Side by side, 5 apart, 150 wide or as wide as the caption needs.
  const char* captions[] = {"Reload QGUI", "Close Application", "Hide", "Clipboard"};
  // Each button starts 5 past the previous one's right edge, at y 628, so its bottom is 658, 10
  // above the panel's 668 bottom; a caption measuring 40 pixels gets a width of 150, and the next
  // button starts 155 further on.
  int32_t left = 20;
  for (int n = 0; n < 4; ++n) {
    TQGUI_Label& button = static_cast<TQGUI_Label&>(*labels[size_t(n) + 1]);
    // The font must be loaded before font.font can be used to measure the caption.
    ASSERT_TRUE(button.LoadFont());
    const int32_t text = button.font.font->TextWidth(ToUtf16(captions[n]), button.font.charGap);
    EXPECT_EQ(button.GetBounds(), (TQGUIRect{left, 628, std::max(150, text + 20), 30})) << captions[n];
    left += button.w + 5;
    // The click callback passes the button's position to qgui_debug, so the captions map in order
    // to commands 0 to 3.
    EXPECT_EQ(button.Callback(CALLBACK_MOUSECLICK), "qgui_debug(" + std::to_string(n) + ");");
    EXPECT_EQ(Show("qgui_get(" + std::to_string(button.id) + ", PROP_TEXT)"), captions[n]);
  }
  // Makes sure at least one button takes the text + 20 branch of the width rule, not the 150
  // minimum.
  EXPECT_GT(labels[2]->w, 150) << "Close Application needs more than 150 pixels";
  EXPECT_EQ(Show("qgui_get(" + std::to_string(title.id) + ", PROP_TEXT)"), "LUA ERROR");
  EXPECT_EQ(static_cast<TQGUI_Label&>(title).textCase, CASE_UPPER);
  EXPECT_EQ(static_cast<TQGUI_Label&>(title).hAlign, ALIGN_MIDDLE);
  EXPECT_EQ(static_cast<TQGUI_Label&>(status).hAlign, ALIGN_RIGHT);
  EXPECT_FALSE(static_cast<TQGUI_Scrollbar&>(bar).autoHide);

  // The list shows the errors since the window was built, one a line, oldest first.
  Run("error('one')");
  // Each error gives one list item of the form "LUAError (code): message Task: <chunk>".
  Run("error('two')");
  const auto& items = static_cast<TQGUI_Listbox&>(log).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], u"LUAError (0): [string \"DoString\"]:1: one Task: <error('one')>");
  EXPECT_NE(items[1].find(u"two"), std::u16string::npos);
  // Each error is also reported once, besides going to the window.
  EXPECT_TRUE(reports.size() == 2u);
}

TEST_F(ErrorWindowTest, ButtonsSinkWhilePressedAndRunTheirCommand) {
  std::vector<TQGUI_Element*> labels = PanelChildren(TYPE_LABEL);
  TQGUI_Element& clipboard = *labels[4];
  std::string id = std::to_string(clipboard.id);
  // Pressing sinks the button by making the top-left bevel dark (22) and the bottom-right light
  // (62); releasing anywhere swaps them back.
  EXPECT_EQ(clipboard.Callback(CALLBACK_MOUSEDOWN),
            "set_Colour(" + id + ",PROP_BEVEL_COL1,{red=22,green=22,blue=22,alpha=255});set_Colour(" + id +
                ",PROP_BEVEL_COL2,{red=62,green=62,blue=62,alpha=255});");
  EXPECT_EQ(clipboard.Callback(CALLBACK_MOUSEUPANY),
            "set_Colour(" + id + ",PROP_BEVEL_COL1,{red=62,green=62,blue=62,alpha=255});set_Colour(" + id +
                ",PROP_BEVEL_COL2,{red=22,green=22,blue=22,alpha=255});");
  // The callbacks call set_Colour; defining it here to forward to qgui_set is what makes the bevel
  // colours actually change on a click.
  Run("function set_Colour(id, p, c) qgui_set(id, p, c.red, c.green, c.blue, c.alpha) end");
  // Shows the window and puts a line in the log for the Clipboard button to copy.
  Run("error('shown')");
  auto click = [&](TQGUI_Element& button, bool checkSunken) {
    // Moves before pressing so the pointer is over the button, 5 pixels inside its top-left
    // corner, when the press arrives.
    int32_t x = button.GetAbsX() + 5, y = button.GetAbsY() + 5;
    gui->MouseMove(x, y);
    gui->MouseDown(0, x, y);
    if (checkSunken) {
      EXPECT_EQ(button.bevelCol1, Grey(22, 255));
    }
    gui->MouseUp(0, x, y);
  };
  // Clearing first means finding "shown" proves the Clipboard button wrote the log.
  gui->Platform().SetClipboardText("");
  click(clipboard, true);
  EXPECT_EQ(clipboard.bevelCol1, Grey(62, 255));
  EXPECT_EQ(clipboard.bevelCol2, Grey(22, 255));
  EXPECT_NE(gui->Platform().ClipboardText().find("shown"), std::string::npos);
  click(*labels[3], false);  // Hide
  EXPECT_FALSE(backdrop->visible);
}

TEST_F(ErrorWindowTest, ErrorsAddUpAcrossHidingAndTheFullLogAcrossRebuilds) {
  Run("error('first')");
  Run("x = (");
  EXPECT_TRUE(backdrop->visible);
  // Showing the window makes the backdrop the desktop's last child.
  EXPECT_EQ(desktop->Children().back().get(), backdrop);
  const std::u16string first = u"LUAError (0): [string \"DoString\"]:1: first Task: <error('first')>";
  const std::u16string second = u"LUAError (3): [string \"DoString\"]:1: unexpected symbol near '<eof>' Task: <x = (>";
  // The visible log separates entries with a single CR and has none after the last.
  EXPECT_EQ(window().VisibleLog(), first + u"\r" + second);

  // The new element is added after the backdrop, so showing the window again must move the
  // backdrop back to the end.
  Run("other = qgui_create(0)");  // in front of the window now
  // Command 2 is Hide; hiding keeps the log, so the next error adds to it.
  Run("qgui_debug(2)");
  EXPECT_FALSE(backdrop->visible);
  Run("error('third')");
  EXPECT_TRUE(backdrop->visible);
  EXPECT_EQ(desktop->Children().back().get(), backdrop);
  const std::u16string third = u"LUAError (0): [string \"DoString\"]:1: third Task: <error('third')>";
  EXPECT_EQ(window().VisibleLog(), first + u"\r" + second + u"\r" + third);
  // A repeat moves to the end with its count instead of taking another line.
  Run("error('first')");
  Run("error('first')");
  EXPECT_EQ(window().VisibleLog(), second + u"\r" + third + u"\r" + first + u" (3 times)");

  // A new window starts with an empty visible log; the full log keeps everything.
  window().Build();
  EXPECT_EQ(window().VisibleLog(), u"");
  Run("error('fourth')");
  gui->Platform().SetClipboardText("");
  Run("qgui_debug(3)");
  std::string clipboard = gui->Platform().ClipboardText();
  EXPECT_EQ(
      clipboard.rfind("LUAError (3): [string \"DoString\"]:1: unexpected symbol near '<eof>' Task: <x = (>\r\n", 0),
      0u);
  EXPECT_NE(clipboard.find("<error('first')> (3 times)\r\nLUAError (0)"), std::string::npos);
  EXPECT_EQ(clipboard.substr(clipboard.size() - 2), "\r\n");
  size_t lines = 0;
  for (size_t at = 0; (at = clipboard.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 4u);
}

TEST_F(ErrorWindowTest, ReloadAndUnknownCommandsAndAnErrorWithoutADesktop) {
  // Commands outside 0..3 do nothing; 4.5 reads as 4, which is also unknown.
  Run("qgui_debug(5) qgui_debug(-1) qgui_debug(4.5)");
  EXPECT_FALSE(gui->reloadRequested);
  EXPECT_FALSE(backdrop->visible);
  // 0.7 reads as 0, the Reload command, which only sets a flag.
  Run("qgui_debug(0.7)");
  EXPECT_TRUE(gui->reloadRequested);
  gui->reloadRequested = false;
  Run("qgui_debug('not a number')");  // reads as 0, as every number argument does
  EXPECT_TRUE(gui->reloadRequested);
  // Unknown commands are not reported.
  EXPECT_TRUE(reports.empty());

  // After Reset there is no desktop, so an error reaches the report under "CFE" but not the
  // window's full log.
  gui->Reset();
  EXPECT_FALSE(gui->reloadRequested);
  Run("error('no desktop')");
  EXPECT_EQ(window().FullLog(), u"");
  EXPECT_EQ(ReportsFrom("CFE").size(), 1u);
}

TEST_F(ErrorWindowTest, AScriptFailingEveryFrameKeepsBoundedLogsAndOneConsoleReport) {
  // The function is undefined, so every frame fails with the same error: one console report and
  // one full-log entry, whose count reaches 600.
  for (int frame = 0; frame < 600; ++frame) Run("FROMAPP_FPSCOUNTER(60)");
  EXPECT_EQ(ReportsFrom("CFE").size(), 1u);
  const std::u16string once = window().FullLog();
  // The full log ends each entry with CR, so the 13 characters of " (600 times)\r" sit at the very
  // end.
  EXPECT_EQ(once.find(u" (600 times)\r"), once.size() - 13);
  // Errors that differ each frame fill the logs up to their bound.
  Run("n = 0 function FROMAPP_FPSCOUNTER() n = n + 1 error(n) end");
  for (int frame = 0; frame < 600; ++frame) Run("FROMAPP_FPSCOUNTER(60)");
  std::u16string full = window().FullLog();
  // kMaxErrors CRs in the full log means exactly kMaxErrors entries; the visible log's separators
  // make kMaxErrors - 1 for the same count.
  EXPECT_EQ(size_t(std::count(full.begin(), full.end(), u'\r')), TQGUI_ErrorWindow::kMaxErrors);
  std::u16string visible = window().VisibleLog();
  EXPECT_EQ(size_t(std::count(visible.begin(), visible.end(), u'\r')), TQGUI_ErrorWindow::kMaxErrors - 1);
  // The console took three a second; the next second first says how many it missed.
  now += 1000;
  Run("error('different')");
  Strings console = ReportsFrom("CFE");
  ASSERT_EQ(console.size(), 5u);
  EXPECT_EQ(console[3], "598 more went to the error window only");
  EXPECT_NE(console[4].find("different"), std::string::npos);

  // Two errors taking turns are each reported once, not once a frame.
  for (int frame = 0; frame < 10; ++frame) Run(frame % 2 ? "error('odd')" : "error('even')");
  EXPECT_EQ(ReportsFrom("CFE").size(), 7u);

  // A 10 MB error keeps its start and how much was cut in both logs.
  Run("error(string.rep('x', 10e6))");
  const std::u16string kept = u"x ... (";
  full = window().FullLog();
  visible = window().VisibleLog();
  EXPECT_LT(full.size(), TQGUI_ErrorWindow::kMaxErrors * (TQGUI_ErrorWindow::kMaxErrorLength + 40));
  EXPECT_LT(visible.size(), TQGUI_ErrorWindow::kMaxErrors * (TQGUI_ErrorWindow::kMaxErrorLength + 40));
  EXPECT_NE(visible.find(kept), std::u16string::npos);
  EXPECT_NE(full.find(u" more characters)\r"), std::u16string::npos);
}

// The list takes each error as an edit of what it holds; what it shows must be what
// setting the whole visible log would show: the same lines, wrapped into the same rows,
// with the newest in view. Repeats of the newest and of older errors, lines broken by
// CR, a last empty line, and more errors than the log keeps.
TEST_F(ErrorWindowTest, TheLogShowsWhatTheWholeVisibleLogWouldAfterManyEdits) {
  TQGUI_Listbox& log = static_cast<TQGUI_Listbox&>(*window().Log());
  // A second listbox in the same place is the reference: it is filled from the whole visible log
  // with SetText, while the window's log is only ever edited.
  TQGUI_Listbox& whole = static_cast<TQGUI_Listbox&>(*gui->Registry().CreateElement(TYPE_LISTBOX, panel->id));
  whole.SetBounds(log.x, log.y, log.w, log.h);
  // Gives the reference a font and word wrap so that its wrapped rows can be compared with the
  // log's.
  SetProperty(whole, PROP_FONT_NAME, {"Courier New_70_Fixed_16_2.DFF;0.3;0.25;0.6;1"});
  SetProperty(whole, PROP_WORDWRAP, {true});
  // Checks the same items, the same scroll offset when scrolled to the end, and the same item
  // under each row from the top until ItemAt returns a negative value past the last row.
  auto expectSame = [&](int step) {
    whole.SetText(window().VisibleLog());
    ASSERT_EQ(log.items, whole.items) << "after error " << step;
    const int32_t rowHeight = log.RowHeight();
    ASSERT_GT(rowHeight, 0);
    whole.ScrollToEnd();
    EXPECT_EQ(log.scrollOffset, whole.scrollOffset) << "the newest in view after error " << step;
    // Both go back to the top so that ItemAt maps the same rows in each.
    log.scrollOffset = whole.scrollOffset = 0;
    for (int32_t y = 0, item = 0; item >= 0; y += rowHeight) {
      item = log.ItemAt(y);
      ASSERT_EQ(item, whole.ItemAt(y)) << "row at " << y << " after error " << step;
    }
    // Returns the log to its newest-in-view scroll so the next edit starts from the state the
    // window keeps.
    log.ScrollToEnd();
  };
  // A 300-character word is wider than the log, so it must wrap over several rows.
  const std::u16string wide(300, u'w');
  const std::vector<std::u16string> errors = {u"first",           u"two\rlines", u"first",       u"ends with CR\r",
                                              u"ends with CR\r",  u"",           u"after empty", u"two\rlines",
                                              wide + u" wrapped", u"\r\r"};
  for (size_t i = 0; i < errors.size(); ++i) {
    window().Show(errors[i]);
    expectSame(int(i));
  }
  for (int i = 0; i < 600; ++i) {
    // Every seventh error carries an extra wide line, and every third step repeats "error 0" so an
    // old entry moves to the end; 600 errors push the oldest out.
    window().Show(u"error " + ToUtf16(std::to_string(i)) + (i % 7 == 0 ? u"\r" + wide : u""));
    if (i % 3 == 0) window().Show(u"error 0");
    // Steps are numbered from 100 so they don't clash with the first loop's.
    if (i % 50 == 0 || i > 590) expectSame(100 + i);
  }
  EXPECT_NE(window().VisibleLog().find(u"error 599"), std::u16string::npos);
  EXPECT_EQ(window().VisibleLog().find(u"error 1\r"), std::u16string::npos) << "the oldest are dropped";
}
