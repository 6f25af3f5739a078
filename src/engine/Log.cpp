/*
 * Sends each log line to stderr, to an optional file and to the registered sinks, in that order.
 * All of it shares one state that takes no lock, so calls from several threads need guarding
 * outside. LogCapture is built on the sinks: it collects lines from its construction until its
 * destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <memory>

namespace gloop {
namespace {

struct LogState {
  bool toStderr = true;
  std::FILE* file = nullptr;
  // Shared so that a line in flight keeps a sink alive that removes itself while it is called.
  std::map<int, std::shared_ptr<Log::Sink>> sinks;
  int nextSink = 1;
};

// Built on first use, so logging works even while other static objects are being constructed.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // The length is passed along because a string_view need not end in a zero byte.
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    // Flushed per line, so lines already written survive a crash of the game.
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    LogLine line{level, std::string(text)};
    // The copy keeps the loop valid when sinks change the map; a sink added meanwhile first sees
    // the next line.
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) (*sink)(line);
  }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetStderr(bool enabled) { State().toStderr = enabled; }

bool OpenFile(const std::string& path) {
  CloseFile();
  // An empty path just turns file logging off and counts as success.
  if (path.empty()) return true;
  State().file = std::fopen(path.c_str(), "a");
  return State().file != nullptr;
}

void CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

int AddSink(Sink sink) {
  int id = State().nextSink++;
  // An empty sink still uses up an id but is not stored.
  if (sink) State().sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
  return id;
}

void RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace Log

// The sink holds this object's address, so the destructor must remove it.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogLine& l) { _lines.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& l : _lines)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace gloop
