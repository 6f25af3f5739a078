// The engine's log: three levels, to stderr and the log file; tests capture lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"

namespace gloop {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Where lines go besides the sinks. Stderr is on by default; tests turn it off to keep output short.
void SetStderr(bool enabled);
// Appends every line to this file (created if missing); empty path closes it. Returns false on failure.
bool OpenFile(const std::string& path);
void CloseFile();

using Sink = Callback<void(const LogLine&)>;
int AddSink(Sink sink);
void RemoveSink(int id);

const char* LevelName(LogLevel level);

}  // namespace Log

// Records every line written while it lives; tests assert on them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _sink;
};

}  // namespace gloop
