// Messages: their kinds and answers, and the provider a front hands the shell (in its ShellFront)
// to show them. The wording of every message lives in the shell; procedures never show messages.
#pragma once

#include <functional>
#include <string>

enum class MessageKind { Plain, Exclamation, Question, QuestionOkCancel };
enum class MessageAnswer { Ok, Cancel };

// detail: further lines that locate or explain the message (one note a line; empty for none).
// The desktop shows them as the message box's detail text, the command line as "Note: " lines.
using MessageProvider = std::function<MessageAnswer(const std::string& text, const std::string& caption, MessageKind kind,
                                                    const std::string& detail)>;

// The text with its one "%s" replaced by path (every "%s" in turn by the paths given).
std::string formatMessage(const std::string& pattern, const std::string& first, const std::string& second = {});
