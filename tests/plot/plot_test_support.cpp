/*
 * Helpers that let plot tests judge a picture by its pixels, its file bytes or the texts laid out
 * in it. The text path runs from drawnText through placedTexts, which lays a chart out in a
 * temporary scene and reads the text items back. The remaining helpers run shell commands and
 * handle files on disk.
 */
#include "plot/plot_test_support.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "plot/chart_render.h"

// Samples a grid rather than each pixel: a width of 1000 gives a step of 2 and so 500 columns.
// Below 800 the step is 1.
bool imageHasContent(const QImage& image, int colours) {
  if (image.isNull()) return false;
  std::set<QRgb> seen;
  const int stepX = std::max(1, image.width() / 400);
  const int stepY = std::max(1, image.height() / 400);
  for (int y = 0; y < image.height(); y += stepY) {
    for (int x = 0; x < image.width(); x += stepX) {
      seen.insert(image.pixel(x, y));
      if (static_cast<int>(seen.size()) >= colours) return true;
    }
  }
  return false;
}

int runCommand(const std::string& command, std::string* output) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    // Appends, so text already in output stays in front.
    if (output != nullptr) output->append(buffer, got);
  }
  int status = ::pclose(pipe);
  // A command that ended by a signal has no exit status and gives -1, as a failed popen does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveProgram(const std::string& program) {
  return runCommand("command -v " + program + " >/dev/null 2>&1") == 0;
}

std::string pictureFolder() {
  std::filesystem::create_directories(KESTRUM_PICTURE_DIR);
  return std::string(KESTRUM_PICTURE_DIR) + "/";
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<PlacedText> placedTexts(QChart& chart, const QSizeF& layout) {
  QGraphicsScene scene;
  layOutChart(chart, scene, layout);
  std::vector<PlacedText> texts;
  for (QGraphicsItem* item : scene.items()) {
    const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
    if (text == nullptr || text->toPlainText().isEmpty()) continue;
    // Hidden with its holder (a legend entry of an empty series): not part of the picture.
    if (item->parentItem() != nullptr && !item->parentItem()->isVisible()) continue;
    texts.push_back({text->toPlainText().toStdString(), item->sceneBoundingRect(), item->parentItem(), item->isVisible()});
  }
  // A scene deletes the items it still holds when destroyed, so the caller's chart must be taken
  // out first.
  scene.removeItem(&chart);
  return texts;
}

std::string drawnText(std::vector<RunChart>& charts) {
  std::string all;
  for (RunChart& chart : charts) {
    for (const PlacedText& text : placedTexts(*chart.chart, ColumnLayout)) {
      QString line = QString::fromStdString(text.text);
      line.replace(QChar(0x2028), ' ').replace('\n', ' ');
      all += line.toStdString() + "|";
    }
  }
  return all;
}
