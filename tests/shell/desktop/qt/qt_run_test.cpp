// A run in the real window: the Stop item of the real menu, chosen while the lag test runs,
// reaches the window through PeekMessage and ends the run at a series boundary, with the progress
// line and the notice gone and the summary painted below them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/qt/qt_backend.h"
#include "shell/desktop/desktop_resources.h"
#include "shell/desktop/desktop_state.h"
#include "shell/desktop/status_lines.h"

using namespace platform;

namespace {

Module RunModule{"kestrum", &programResources()};

QMainWindow* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "ProgName" && widget->isVisible()) return qobject_cast<QMainWindow*>(widget);
  }
  return nullptr;
}

QAction* menuItem(QMainWindow* window, const QString& text) {
  for (QAction* popup : window->menuBar()->actions()) {
    for (QAction* item : popup->menu()->actions()) {
      if (item->text() == text) return item;
    }
  }
  return nullptr;
}

int darkPixels(const QImage& image, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return count;
}

TEST(QtRun, StopFromTheMenuEndsTheRunAtASeriesBoundary) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrum-qt-stop";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto input = folder / "series.txt";
  {
    std::ofstream file(input);
    for (int r = 1; r <= 400; ++r) {
      file << r << " 1 1 900";
      for (int i = 0; i < 900; ++i) file << ' ' << i * 700 + (i * r * 37) % 300;
      file << '\n';
    }
  }
  const auto report = folder / "report.txt";
  setenv("KESTRUM_THREADS", "1", 1);
  bool stopped = false;
  QImage afterRun;
  QTimer::singleShot(0, [&] {
    DesktopState& state = desktopState();
    state.settings.inputPath = input.string();
    state.settings.inputChosen = 1;
    state.settings.outputPath = report.string();
    state.settings.outputChosen = 1;
    state.settings.procedurePermutationTest = 1;
    state.settings.procedureParameters = 0;
    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    menuItem(window, "Run")->trigger();
    // Chosen while the run goes on: the window takes it at the run's next report.
    QTimer::singleShot(300, [&, window] {
      stopped = desktopState().running;
      menuItem(window, "Stop")->trigger();
      // Timers fire inside the run too: look once it has ended.
      auto* poll = new QTimer(window);
      QObject::connect(poll, &QTimer::timeout, [&, window, poll] {
        if (desktopState().running) return;
        poll->stop();
        afterRun = qtbackend::clientAreaOf(desktopState().mainWindow)->grab().toImage();
        menuItem(window, "Exit")->trigger();
      });
      poll->start(20);
    });
  });
  EXPECT_EQ(kestrumMain(&RunModule, nullptr, "", SW_SHOWNORMAL), 0);
  unsetenv("KESTRUM_THREADS");
  EXPECT_TRUE(stopped) << "the run had ended before Stop was chosen";
  EXPECT_EQ(desktopState().settings.lastStatus, StatusInterrupted);
  EXPECT_FALSE(std::filesystem::exists(report));
  ASSERT_FALSE(afterRun.isNull());
  // No progress line and no notice; the summary below them.
  EXPECT_EQ(darkPixels(afterRun, QRect(0, ProgressLineTop, 790, 2 * StatusLineHeight - 1)), 0);
  EXPECT_GT(darkPixels(afterRun, QRect(StatusLineX, SummaryLineTop, 300, StatusLineHeight - 1)), 20);
  ASSERT_FALSE(desktopState().summaryLines.empty());
  EXPECT_EQ(desktopState().summaryLines.front().rfind("Stopped: Lag Correlations, ", 0), 0u);
  std::filesystem::remove_all(folder);
}

TEST(QtRun, ShellExecuteOpensOnlyFilesThatExist) {
  EXPECT_EQ(ShellExecute(nullptr, "open", "/nonexistent/kestrum/report.html"), 2);
  EXPECT_EQ(ShellExecute(nullptr, "print", "/nonexistent/kestrum/report.html"), 31);
}

}  // namespace
