// Test helpers for pictures: whether an image has content (its pixels vary), running a command
// and keeping its output, and the folder in the build tree where the tests leave their pictures.
#pragma once

#include <QImage>
#include <string>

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
