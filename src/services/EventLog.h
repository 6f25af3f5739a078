// The analytics event log: one JSON line per event (time, name, parameters in order) in a file of
// the persistent data folder.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "services/EventParameters.h"

namespace gloop {

class EventLog {
 public:
  // Past this the file is moved to "<file>.old" and a new one begun, so the folder cannot fill up.
  static constexpr size_t kMaxFileBytes = size_t{8} << 20;
  // Lines kept in memory for a look from tests and the state dump.
  static constexpr size_t kMaxRecentLines = 1000;

  // Empty path: lines stay in memory only (runs without a data folder).
  explicit EventLog(std::string path = {}) : _path(std::move(path)) {}

  // Never fails towards the game: a line that cannot be written is warned about once per run.
  void Append(const DateTime& utc, const std::string& name, const EventParameters& parameters);

  const std::string& Path() const { return _path; }
  const std::deque<std::string>& RecentLines() const { return _recent; }

  // The parsed lines of a log file, for tests and tools; lines that do not parse are skipped.
  static std::vector<nlohmann::ordered_json> ReadFile(const std::string& path);

 private:
  std::string _path;
  std::deque<std::string> _recent;
  bool _warned = false;
};

}  // namespace gloop
