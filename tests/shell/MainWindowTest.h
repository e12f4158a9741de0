#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <memory>
#include <string>

#include "GuiProbe.h"
#include "RecordingQtPlatform.h"
#include "WindowTestSupport.h"
#include "shell/FrmMain.h"
#include "shell/RenderWindow.h"

// One shown main window for the suite: its start-up is what most cases look at.
class MainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto platform = std::make_unique<RecordingQtPlatform>();
    const std::vector<std::string>& messages = platform->messages;
    window = new TFrmMain({}, std::move(platform));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(ProcessUntil([] { return window->Started(); }));
    startupMessages = messages.size();
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }

  // Moves the X pointer to the render page's pixel (x, y) and waits for the move.
  static bool PointAt(int x, int y) {
    QPoint global = window->RenderWindow()->mapToGlobal(QPoint(x, y));
    return XDo("mousemove --sync " + std::to_string(global.x()) + " " + std::to_string(global.y()));
  }
  // The point (dx, dy) inside an element of the shipped interface.
  static bool PointInto(const std::string& element, int dx, int dy) {
    std::array<int32_t, 4> rect = ElementRect(window->App(), element);
    return rect[2] > 0 && PointAt(rect[0] + dx, rect[1] + dy);
  }

  template <typename T>
  static T* Control(const char* name) {
    T* control = window->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  static TFrmMain* window;
  static size_t startupMessages;
};
