#include "services/LocalNotificationService.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {
namespace {

using Json = nlohmann::json;

constexpr size_t kMaxTextBytes = 4096;

// Local times written on different days may carry different offsets; compare them as instants.
int64_t InstantTicks(const DateTime& t) {
  return t.Kind() == DateTimeKind::Local ? t.Ticks() - int64_t(t.OffsetMinutes()) * DateTime::TicksPerMinute : t.Ticks();
}

bool ReadText(const Json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return out.size() <= kMaxTextBytes;
}

}  // namespace

LocalNotificationService::LocalNotificationService(Engine& engine, std::string path, bool grantOnRequest)
    : _engine(engine), _path(std::move(path)), _grantOnRequest(grantOnRequest) {
  Read();
  _frameDone = engine.FrameDone.Subscribe([this] { Flush(); });
}

LocalNotificationService::~LocalNotificationService() { Flush(); }

void LocalNotificationService::Flush() {
  if (!_dirty) return;
  _dirty = false;
  Write();
}

void LocalNotificationService::Read() {
  if (_path.empty() || !FileExists(_path)) return;
  std::string text, error;
  std::string why;
  Json doc;
  if (!ReadFile(_path, &text, &error, kMaxFileBytes)) {
    why = error;
  } else {
    doc = ParseJson(text, &error);
    if (doc.is_discarded())
      why = "not valid JSON: " + error;
    else if (!doc.is_object())
      why = "not a JSON object";
  }
  std::set<std::string> granted;
  std::map<std::string, NotificationChannel> channels;
  std::map<int32_t, ScheduledNotification> scheduled;
  auto fail = [&](std::string reason) {
    if (why.empty()) why = std::move(reason);
  };
  if (why.empty()) {
    for (const char* list : {"permissions", "channels", "notifications"}) {
      auto it = doc.find(list);
      if (it != doc.end() && (!it->is_array() || it->size() > kMaxNotifications)) fail(std::string("'") + list + "' is not a short list");
    }
  }
  if (why.empty() && doc.contains("permissions"))
    for (const Json& p : doc["permissions"]) {
      if (!p.is_string()) fail("a permission is not text");
      else granted.insert(p.get<std::string>());
    }
  if (why.empty() && doc.contains("channels"))
    for (const Json& c : doc["channels"]) {
      NotificationChannel ch;
      if (!c.is_object() || !ReadText(c, "id", ch.id) || !ReadText(c, "name", ch.name) ||
          !ReadText(c, "description", ch.description) || !c.contains("importance") || !c["importance"].is_number_integer()) {
        fail("a channel is damaged");
        break;
      }
      ch.importance = c["importance"].get<int32_t>();
      channels[ch.id] = ch;
    }
  if (why.empty() && doc.contains("notifications"))
    for (const Json& n : doc["notifications"]) {
      ScheduledNotification s;
      std::string fire;
      if (!n.is_object() || !n.contains("id") || !n["id"].is_number_integer() || !ReadText(n, "channel", s.channel) ||
          !ReadText(n, "title", s.notification.title) || !ReadText(n, "text", s.notification.text) ||
          !ReadText(n, "smallIcon", s.notification.smallIcon) || !ReadText(n, "fireTime", fire)) {
        fail("a notification is damaged");
        break;
      }
      auto when = DateTime::ParseRoundTrip(fire);
      if (!when) {
        fail("a fire time is not a date");
        break;
      }
      int64_t id = n["id"].get<int64_t>();
      if (id < INT32_MIN || id > INT32_MAX) {
        fail("an identifier is out of range");
        break;
      }
      s.id = int32_t(id);
      s.notification.fireTime = *when;
      scheduled[s.id] = std::move(s);
    }
  if (!why.empty()) {
    // Nothing here is the player's progress, but keep the file to look at rather than overwrite it.
    std::string aside = _path + ".damaged";
    std::rename(_path.c_str(), aside.c_str());
    Log::Warning("Notification schedule '" + _path + "' is damaged (" + why + "); moved to '" + aside + "', starting empty");
    return;
  }
  _granted = std::move(granted);
  _channels = std::move(channels);
  _scheduled = std::move(scheduled);
}

void LocalNotificationService::Write() {
  if (_path.empty()) return;
  Json doc = Json::object();
  doc["permissions"] = Json::array();
  for (const std::string& p : _granted) doc["permissions"].push_back(p);
  doc["channels"] = Json::array();
  for (const auto& [id, c] : _channels)
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  doc["notifications"] = Json::array();
  for (const auto& [id, s] : _scheduled)
    doc["notifications"].push_back({{"id", s.id},
                                    {"channel", s.channel},
                                    {"title", s.notification.title},
                                    {"text", s.notification.text},
                                    {"fireTime", s.notification.fireTime.ToRoundTripString()},
                                    {"smallIcon", s.notification.smallIcon}});
  std::string error;
  if (!WriteFileAtomic(_path, doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &error))
    Log::Warning("Notification schedule cannot be written: " + error);
}

bool LocalNotificationService::HasPermission(const std::string& permission) const { return _granted.count(permission) > 0; }

void LocalNotificationService::RequestPermission(const std::string& permission) {
  ++_requests;
  if (!_grantOnRequest || _granted.count(permission)) return;
  _granted.insert(permission);
  _dirty = true;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty() || channel.id.size() > kMaxTextBytes) {
    Log::Warning("Notification channel without a usable identifier; not registered");
    return;
  }
  auto it = _channels.find(channel.id);
  if (it != _channels.end() && it->second.name == channel.name && it->second.description == channel.description &&
      it->second.importance == channel.importance)
    return;  // registered at every start; only a change needs writing
  _channels[channel.id] = channel;
  _dirty = true;
}

bool LocalNotificationService::KnownChannel(const std::string& channel) const {
  if (_channels.count(channel)) return true;
  Log::Warning("Notification for channel '" + channel + "', which is not registered; dropped");
  return false;
}

NotificationStatus LocalNotificationService::GetStatus(int32_t id) const {
  auto it = _scheduled.find(id);
  if (it == _scheduled.end()) return NotificationStatus::Unknown;
  return InstantTicks(it->second.notification.fireTime) > InstantTicks(_engine.Time().Now()) ? NotificationStatus::Scheduled
                                                                                              : NotificationStatus::Delivered;
}

void LocalNotificationService::UpdateScheduled(int32_t id, const GameNotification& notification, const std::string& channel) {
  auto it = _scheduled.find(id);
  if (it == _scheduled.end() || !KnownChannel(channel)) return;
  it->second = {id, channel, notification};
  _dirty = true;
}

void LocalNotificationService::SendWithExplicitId(const GameNotification& notification, const std::string& channel, int32_t id) {
  if (!KnownChannel(channel)) return;
  if (!_scheduled.count(id) && _scheduled.size() >= kMaxNotifications) {
    Log::Warning("Notification schedule is full; notification " + std::to_string(id) + " dropped");
    return;
  }
  _scheduled[id] = {id, channel, notification};
  _dirty = true;
}

void LocalNotificationService::Cancel(int32_t id) {
  if (_scheduled.erase(id)) _dirty = true;
}

std::vector<ScheduledNotification> LocalNotificationService::All() const {
  std::vector<ScheduledNotification> out;
  for (const auto& [id, s] : _scheduled) out.push_back(s);
  return out;
}

}  // namespace gloop
