// Test helpers for pictures: whether an image has content (its pixels vary), running a command
// and keeping its output, and the folder in the build tree where the tests leave their pictures.
#pragma once

#include <QChart>
#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

#include "plot/run_charts.h"

// True when the image holds at least colours distinct colours (a blank page has one).
bool imageHasContent(const QImage& image, int colours = 8);

// Runs command through the shell; its exit status, and its standard output in output.
int runCommand(const std::string& command, std::string* output = nullptr);

// True when program is found on PATH.
bool haveProgram(const std::string& program);

// The folder for pictures the tests keep (made when missing), with a trailing slash.
std::string pictureFolder();

// The whole file as bytes.
std::string fileBytes(const std::string& path);

// A text of a chart as laid out for drawing: what it says, where it stands in the chart, and the
// item that holds it (an axis's labels share one).
struct PlacedText {
  std::string text;
  QRectF rect;
  const void* holder = nullptr;
  bool visible = true;  // false: Qt Charts dropped it (labels that would overlap)
};

// The texts of chart laid out at layout as the plot files lay it out (its title wrapped, its
// legend placed), the legend's entries of series left out of it aside.
std::vector<PlacedText> placedTexts(QChart& chart, const QSizeF& layout);

// Every text drawn in the charts at the size of a journal column, each followed by '|', the lines
// of a text joined by spaces: "Model fit across series|Random best for 1 tied for 1|...".
std::string drawnText(std::vector<RunChart>& charts);
