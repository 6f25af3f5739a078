#include "services/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {

void EventLog::Append(const DateTime& utc, const std::string& name, const EventParameters& parameters) {
  nlohmann::ordered_json line;
  line["time"] = utc.ToRoundTripString();
  line["name"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  line["parameters"] = std::move(params);
  // Replacement of bad UTF-8 keeps a hostile quest name from making the whole line unwritable.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  _recent.push_back(text);
  if (_recent.size() > kMaxRecentLines) _recent.pop_front();
  if (_path.empty()) return;

  struct stat st {};
  if (::stat(_path.c_str(), &st) == 0 && size_t(st.st_size) > kMaxFileBytes) std::rename(_path.c_str(), (_path + ".old").c_str());
  text += '\n';
  // One append of the whole line: a killed game leaves whole lines, and a reader skips a torn last one.
  int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && !_warned) {
    _warned = true;
    Log::Warning("Analytics events cannot be written to '" + _path + "': " + std::strerror(err));
  }
}

std::vector<nlohmann::ordered_json> EventLog::ReadFile(const std::string& path) {
  std::vector<nlohmann::ordered_json> out;
  std::string text, error;
  if (!gloop::ReadFile(path, &text, &error, kMaxFileBytes * 2)) return out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto j = ParseOrderedJson(line);
    if (!j.is_discarded() && j.is_object()) out.push_back(std::move(j));
  }
  return out;
}

}  // namespace gloop
