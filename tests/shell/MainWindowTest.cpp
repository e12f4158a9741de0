#include "MainWindowTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "GLProbe.h"
#include "script/LuaHost.h"
#include "shell/ColourPanel.h"

TFrmMain* MainWindowTest::window = nullptr;
size_t MainWindowTest::startupMessages = 0;

TEST_F(MainWindowTest, StartsOnTheGLContextWithoutComplaint) {
  EXPECT_TRUE(window->App().Ready());
  EXPECT_EQ(startupMessages, 0u);
}

TEST_F(MainWindowTest, HasTheCaptionsAndPagesInOrder) {
  EXPECT_EQ(window->windowTitle(), " ZQ GPU");
  EXPECT_EQ(window->windowHandle()->title(), " ZQ GPU");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "ZQ GPU");
  EXPECT_EQ(window->size(), QSize(1142, 656));
  EXPECT_LE((window->frameGeometry().center() - window->screen()->availableGeometry().center()).manhattanLength(), 2);

  auto* left = Control<QTabWidget>("PageControl1");
  auto* right = Control<QTabWidget>("PageControl2");
  EXPECT_EQ(TabCaptions(left), QStringList{"Renderer"});
  EXPECT_EQ(TabCaptions(right), (QStringList{"Console", "OGL Info", "TabSheet1"}));
  EXPECT_EQ(right->currentWidget()->objectName(), "TabSheet1");
  EXPECT_EQ(right->width(), 289);
  EXPECT_EQ(left->geometry().right() + 1, right->geometry().left());

  QMenu* file = Control<QMenu>("File1");
  EXPECT_EQ(file->title(), "File");
  EXPECT_EQ(file->actions().size(), 2);
  EXPECT_EQ(file->actions().value(0)->text(), QString::fromUtf8("Save Screenshot\u2026"));
  EXPECT_EQ(file->actions().value(1)->text(), "Exit");
}

TEST_F(MainWindowTest, UnitPageHoldsItsControls) {
  EXPECT_EQ(Control<QListWidget>("UnitList")->height(), 169);
  EXPECT_EQ(Control<QLabel>("Label1")->text(), "Side Colour:");
  auto* panel = Control<TColourPanel>("SideColourPanel");
  EXPECT_EQ(panel->size(), QSize(81, 41));
  EXPECT_EQ(panel->Colour(), QColor(0, 255, 0));
  EXPECT_EQ(Control<QPushButton>("Button1")->text(), "Random");
}

TEST_F(MainWindowTest, ConsoleHoldsTheFiveStartupLines) {
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  QStringList lines = Lines(console);
  ASSERT_EQ(lines.size(), 5) << console->toPlainText().toStdString();
  EXPECT_TRUE(lines[0].startsWith("Vendor: "));
  EXPECT_TRUE(lines[1].startsWith("Renderer: "));
  EXPECT_TRUE(lines[2].startsWith("Version: "));
  EXPECT_EQ(lines[3], "");
  QSize pixels = window->RenderWindow()->PixelSize();
  EXPECT_EQ(lines[4], QString("Resolution: %1x%2").arg(pixels.width()).arg(pixels.height()));

  EXPECT_TRUE(console->isReadOnly());
  EXPECT_EQ(console->palette().color(QPalette::Base), QColor(104, 99, 87));
  EXPECT_EQ(console->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(Control<QLineEdit>("ConsoleCommandEdit")->height(), 21);
}

TEST_F(MainWindowTest, InfoPageListsDriverThenOneExtensionPerLine) {
  auto* info = Control<QPlainTextEdit>("OGLInfoText");
  QStringList lines = Lines(info);
  ASSERT_GT(lines.size(), 8);
  QStringList console = Lines(Control<QPlainTextEdit>("ConsoleText"));
  EXPECT_EQ(lines.mid(0, 3), console.mid(0, 3));
  EXPECT_EQ(lines.mid(3, 5), (QStringList{"", "Settings:", "Multisample: False", "", "OGL Extentions:"}));
  for (const QString& extension : lines.mid(8)) {
    EXPECT_TRUE(extension.startsWith("GL_")) << extension.toStdString();
    EXPECT_FALSE(extension.contains(' ')) << extension.toStdString();
  }

  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(Control<QPushButton>("OGLInfoCopyButton"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), info->toPlainText());
}

TEST_F(MainWindowTest, ShowsTheFramesItDraws) {
  ASSERT_TRUE(DrawFrames(*window, 30));
  TRenderWindow* render = window->RenderWindow();
  QSize size = render->size();
  auto onScreen = [&](QPoint p) { return render->mapToGlobal(p) - window->frameGeometry().topLeft(); };
  const QPoint points[] = {QPoint(0, 0), QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() - 1, 5),
                           QPoint(7, size.height() - 1)};

  // A frame of one colour reaches the screen, over the whole render page; no event is
  // processed in between, so the frame loop cannot draw over it.
  const QColor solid(200, 40, 160);
  PresentSolidFrame(window->App(), {200, 40, 160});
  QImage shot = Screenshot(*window);
  ASSERT_FALSE(shot.isNull());
  for (QPoint p : points) EXPECT_EQ(shot.pixelColor(onScreen(p)), solid) << p.x() << "," << p.y();

  // The frame loop replaces it.
  ASSERT_TRUE(DrawFrames(*window, 2));
  shot = Screenshot(*window);
  for (QPoint p : points) EXPECT_NE(shot.pixelColor(onScreen(p)), solid) << p.x() << "," << p.y();
  EXPECT_TRUE(shot.save(ZQ_TEST_SCREENSHOT));
}

TEST_F(MainWindowTest, EnterInTheCommandLineRunsLuaAndUpAndDownWalkTheHistory) {
  ASSERT_TRUE(DrawFrames(*window, 1));
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  edit->setFocus();
  qsizetype before = Lines(console).size();
  QTest::keyClicks(edit, "print(6 * 7)");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "x = (");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "");
  QStringList added = Lines(console).mid(before);
  ASSERT_EQ(added.size(), 4) << console->toPlainText().toStdString();
  EXPECT_EQ(added[0], "> print(6 * 7)");
  EXPECT_EQ(added[1], "42");
  EXPECT_EQ(added[2], "> x = (");
  EXPECT_TRUE(added[3].startsWith("LUAError (3): ")) << added[3].toStdString();
  EXPECT_EQ(QApplication::focusWidget(), edit);

  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "x = (");
  QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->text(), "print(6 * 7)");
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), "");
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// The console as a user meets it, with real X input: the command line keeps the keyboard
// while the pointer crosses the render page, shows values, gives a half-typed line back
// after a walk through the history, follows the log unless scrolled up, and Ctrl+End
// goes to the end.
TEST_F(MainWindowTest, TheCommandLineAsAUserTypesIntoIt) {
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  ASSERT_TRUE(DrawFrames(*window, 1));
  QPoint centre = edit->mapToGlobal(edit->rect().center());
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + " click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == edit; }));
  auto lastLine = [&] { return Lines(console).last().toStdString(); };

  ASSERT_TRUE(XDo("type --delay 20 \"print('ab\""));
  ASSERT_TRUE(PointAt(200, 200));
  ASSERT_TRUE(DrawFrames(*window, 3));
  ASSERT_TRUE(XDo("type --delay 20 \"cd')\"") && XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return lastLine() == "abcd"; }))
      << lastLine() << " / typed: " << edit->text().toStdString();

  ASSERT_TRUE(XDo("type --delay 20 '1 + 1'") && XDo("key Return"));
  ASSERT_TRUE(ProcessUntil([&] { return lastLine() == "2"; })) << lastLine();
  ASSERT_TRUE(XDo("type --delay 20 'x = 4'") && XDo("key Up"));
  ASSERT_TRUE(ProcessUntil([&] { return edit->text() == "1 + 1"; })) << edit->text().toStdString();
  ASSERT_TRUE(XDo("key Down"));
  ASSERT_TRUE(ProcessUntil([&] { return edit->text() == "x = 4"; })) << edit->text().toStdString();

  QScrollBar* bar = console->verticalScrollBar();
  window->App().Lua()->DoString("for i = 1, 200 do print(i) end");
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(0);
  window->App().Lua()->DoString("print('more')");
  EXPECT_EQ(bar->value(), 0) << "scrolled up: the log stays";
  ASSERT_TRUE(XDo("key ctrl+End"));
  ASSERT_TRUE(ProcessUntil([&] { return bar->value() == bar->maximum(); }));
  window->App().Lua()->DoString("print('followed')");
  EXPECT_EQ(bar->value(), bar->maximum());
  edit->clear();
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// A command that never ends stops on Escape, with an error naming it, and the frames go on.
TEST_F(MainWindowTest, EscapeStopsARunawayCommand) {
  Control<QTabWidget>("PageControl2")->setCurrentIndex(0);
  auto* edit = Control<QLineEdit>("ConsoleCommandEdit");
  auto* console = Control<QPlainTextEdit>("ConsoleText");
  edit->setFocus();
  ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == edit; }));
  ASSERT_TRUE(XDo("type --delay 20 'while true do end'") && XDo("key Return"));
  ASSERT_EQ(std::system("(sleep 1; xdotool key Escape) &"), 0);
  ASSERT_TRUE(ProcessUntil([&] { return console->toPlainText().contains("stopped on request"); }));
  EXPECT_TRUE(Lines(console).last().contains("Task: <command line: while true do end>"))
      << Lines(console).last().toStdString();
  EXPECT_TRUE(DrawFrames(*window, 3));
  Control<QTabWidget>("PageControl2")->setCurrentIndex(2);
}

// File > Save Screenshot..., chosen with the real pointer, writes what the page shows,
// opaque.
TEST_F(MainWindowTest, SaveScreenshotWritesAnOpaquePictureOfTheRenderPage) {
  ASSERT_TRUE(DrawFrames(*window, 2));
  const QString path = QDir::temp().filePath(QString("zq_window_shot_%1.png").arg(QCoreApplication::applicationPid()));
  QFile::remove(path);
  QTimer accept;
  QObject::connect(&accept, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(path);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it; the dialog still takes it
    }
  });
  accept.start(50);
  QMenuBar* bar = window->menuBar();
  QMenu* file = Control<QMenu>("File1");
  QPoint at = bar->mapToGlobal(bar->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return file->isVisible(); }));
  QAction* save = Control<QAction>("SaveScreenshot1");
  EXPECT_EQ(save->text(), QString::fromUtf8("Save Screenshot\u2026"));
  at = file->mapToGlobal(file->actionGeometry(save).center());
  ASSERT_TRUE(XDo("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
  ASSERT_TRUE(ProcessUntil([&] { return QFile::exists(path) && QImage(path).width() > 0; }));
  QImage shot(path);
  EXPECT_EQ(shot.size(), window->RenderWindow()->PixelSize());
  EXPECT_FALSE(shot.hasAlphaChannel());
  QFile::remove(path);
}

TEST_F(MainWindowTest, ViewportFollowsTheRenderPage) {
  window->resize(1000, 600);
  QSize expected;
  ASSERT_TRUE(ProcessUntil([&] {
    expected = window->RenderWindow()->PixelSize();
    std::array<int, 4> viewport = CurrentViewport();
    return expected.width() < 900 && viewport[2] == expected.width() && viewport[3] == expected.height();
  })) << expected.width()
      << "x" << expected.height();
  window->resize(1142, 656);
  ASSERT_TRUE(ProcessUntil([&] { return CurrentViewport()[2] == window->RenderWindow()->PixelSize().width(); }));
}

TEST_F(MainWindowTest, SideColourPanelNeedsASelectedRow) {
  QSignalSpy chosen(window, &TFrmMain::unitSideColourChosen);
  auto* panel = window->SideColourPanel();
  window->FillUnitList({});
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(chosen.count(), 0);

  window->FillUnitList({"1: GMs\\a.gmz", "2: GMs\\b.gmz"});
  EXPECT_EQ(window->UnitList()->currentRow(), 0);
  window->UnitList()->setCurrentRow(1);

  OnModalDialog([](QWidget* dialog) { dialog->close(); });
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(panel->Colour(), QColor(0, 255, 0));

  QString dialogName;
  OnModalDialog([&](QWidget* dialog) {
    dialogName = dialog->objectName();
    auto* colours = qobject_cast<QColorDialog*>(dialog);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->currentColor(), QColor(0, 255, 0));
    colours->setCurrentColor(QColor(10, 20, 30));
    colours->accept();
  });
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(dialogName, "ColorDialog");
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 1);
  EXPECT_EQ(chosen[0][1].value<QColor>(), QColor(10, 20, 30));
  EXPECT_EQ(panel->Colour(), QColor(10, 20, 30));

  QSignalSpy random(window, &TFrmMain::randomColoursRequested);
  QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_EQ(random.count(), 1);
  EXPECT_EQ(panel->Colour(), QColor(10, 20, 30));
  window->FillUnitList({});
}

TEST_F(MainWindowTest, UnitControlsRecolourTheScene) {
  window->FillUnitList(window->App().UnitRows());
  ASSERT_EQ(window->UnitList()->count(), 1600);
  EXPECT_TRUE(window->UnitList()->item(0)->text().startsWith("1: GMs\\", Qt::CaseInsensitive));

  window->UnitList()->setCurrentRow(3);
  OnModalDialog([](QWidget* dialog) {
    auto* colours = qobject_cast<QColorDialog*>(dialog);
    ASSERT_NE(colours, nullptr);
    colours->setCurrentColor(QColor(200, 100, 50));
    colours->accept();
  });
  QTest::mouseClick(window->SideColourPanel(), Qt::LeftButton);
  EXPECT_EQ(window->App().UnitSideColour(3), (std::array<uint8_t, 3>{200, 100, 50}));

  QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_NE(window->App().UnitSideColour(0), window->App().UnitSideColour(1));
  EXPECT_NE(window->App().UnitSideColour(3), (std::array<uint8_t, 3>{200, 100, 50}));
  EXPECT_TRUE(DrawFrames(*window, 2));
}

// Start-up takes the render page's size at the moment the window shows, and closing
// stops the frame loop for good.
TEST(MainWindowLifetimeTest, StartsAtItsShownSizeAndStopsOnExit) {
  TFrmMain window({}, std::make_unique<TQtPlatformServices>(ZQ_TEST_BIN_DIR));
  window.resize(900, 500);
  window.show();
  ASSERT_TRUE(ProcessUntil([&] { return window.Started(); }));
  QSize pixels = window.RenderWindow()->PixelSize();
  EXPECT_LT(pixels.width(), 900 - 289);
  EXPECT_EQ(Lines(window.findChild<QPlainTextEdit*>("ConsoleText")).value(4),
            QString("Resolution: %1x%2").arg(pixels.width()).arg(pixels.height()));
  ASSERT_TRUE(DrawFrames(window, 3));

  window.findChild<QAction*>("Exit1")->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.App().Ready());
  int64_t frames = window.App().FramesDrawn();
  QTest::qWait(100);
  EXPECT_EQ(window.App().FramesDrawn(), frames);
}
