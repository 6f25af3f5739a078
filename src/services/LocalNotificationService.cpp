/*
 * Keeps granted permissions, channels and notifications in memory and mirrors them to one JSON
 * file; it displays nothing and only tells from the clock whether a fire time has passed. The
 * constructor reads the file, later changes just set _dirty, and Flush writes when a frame is done
 * or on destruction, so several changes in one frame cost one write. A channel must be registered
 * before a notification can be sent or updated on it. Reading and writing go through plain field
 * structs that set the file's layout.
 */
#include "services/LocalNotificationService.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {
namespace {

// Compared with size(), so it limits bytes, not characters.
constexpr size_t kMaxTextBytes = 4096;

// Local times written on different days may carry different offsets; compare them as instants.
int64_t InstantTicks(const DateTime& t) {
  // 12:00 at an offset of 120 minutes becomes 10:00 and 12:00 at 60 minutes becomes 11:00, so the
  // first is the earlier one. Times of another kind are used as they are.
  return t.Kind() == DateTimeKind::Local ? t.Ticks() - int64_t(t.OffsetMinutes()) * DateTime::TicksPerMinute : t.Ticks();
}

// The schedule file as it is written: what the player granted, the channels and the notifications.
struct ChannelFields {
  std::string id, name, description;
  int32_t importance = 3;  // the platform's default importance

  // The quoted names are the file's keys for loading and saving alike; existing files would no
  // longer match a renamed one.
  void VisitFields(FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("description", description);
    v("importance", importance);
  }
};

struct NotificationFields {
  int32_t id = 0;
  std::string channel, title, text, smallIcon;
  // The local date and time in the round-trip form.
  std::string fireTime;

  void VisitFields(FieldVisitor& v) {
    v("id", id);
    v("channel", channel);
    v("title", title);
    v("text", text);
    v("fireTime", fireTime);
    v("smallIcon", smallIcon);
  }
};

struct ScheduleFile {
  std::vector<std::string> permissions;
  std::vector<ChannelFields> channels;
  std::vector<NotificationFields> notifications;

  void VisitFields(FieldVisitor& v) {
    v("permissions", permissions);
    v("channels", channels);
    v("notifications", notifications);
  }
};

bool TooLong(const std::string& text) { return text.size() > kMaxTextBytes; }

}  // namespace

LocalNotificationService::LocalNotificationService(Engine& engine, std::string path, bool grantOnRequest)
    : _engine(engine), _path(std::move(path)), _grantOnRequest(grantOnRequest) {
  Read();
  _frameDone = engine.FrameDone.Subscribe([this] { Flush(); });
}

// Saves what changed since the last finished frame.
LocalNotificationService::~LocalNotificationService() { Flush(); }

void LocalNotificationService::Flush() {
  if (!_dirty) return;
  _dirty = false;
  Write();
}

// All or nothing: the file is read into locals, and the members are replaced only when no problem
// was found.
void LocalNotificationService::Read() {
  // A first start has no file yet, which is normal and gives no warning.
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
  ScheduleFile file;
  // Runs only on a proper JSON object. A result above zero counts as damage, so one bad value
  // rejects the whole file.
  if (why.empty() && LoadStruct(file, doc, "Notification schedule '" + _path + "'") > 0) why = "a value is not usable";
  std::set<std::string> granted(file.permissions.begin(), file.permissions.end());
  std::map<std::string, NotificationChannel> channels;
  std::map<int32_t, ScheduledNotification> scheduled;
  // Only the first reason is kept, and that one is logged.
  auto fail = [&](std::string reason) {
    if (why.empty()) why = std::move(reason);
  };
  if (file.permissions.size() > kMaxNotifications || file.channels.size() > kMaxNotifications ||
      file.notifications.size() > kMaxNotifications)
    fail("a list is too long");
  for (const ChannelFields& c : file.channels) {
    if (c.id.empty() || TooLong(c.id) || TooLong(c.name) || TooLong(c.description)) fail("a channel is damaged");
    // A repeated id replaces the earlier entry; the same holds for notifications below.
    channels[c.id] = {.id = c.id, .name = c.name, .description = c.description, .importance = c.importance};
  }
  for (const NotificationFields& n : file.notifications) {
    auto when = DateTime::ParseRoundTrip(n.fireTime);
    if (!when) fail("a fire time is not a date");
    if (n.channel.empty() || TooLong(n.channel) || TooLong(n.title) || TooLong(n.text) || TooLong(n.smallIcon))
      fail("a notification is damaged");
    // Must stay ahead of the use of *when: an unreadable date sets why, and this break then keeps
    // the empty optional from being read.
    if (!why.empty()) break;
    ScheduledNotification& s = scheduled[n.id];
    s.id = n.id;
    s.channel = n.channel;
    s.notification = {.title = n.title, .text = n.text, .fireTime = *when, .smallIcon = n.smallIcon};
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

// Writes the whole state each time. The containers iterate in key order, so the same state gives
// the same order in the file.
void LocalNotificationService::Write() {
  if (_path.empty()) return;
  ScheduleFile file;
  file.permissions.assign(_granted.begin(), _granted.end());
  for (const auto& [id, c] : _channels)
    file.channels.push_back({.id = c.id, .name = c.name, .description = c.description, .importance = c.importance});
  for (const auto& [id, s] : _scheduled)
    file.notifications.push_back({.id = s.id,
                                  .channel = s.channel,
                                  .title = s.notification.title,
                                  .text = s.notification.text,
                                  .smallIcon = s.notification.smallIcon,
                                  .fireTime = s.notification.fireTime.ToRoundTripString()});
  Json doc = DumpStruct(file);
  std::string error;
  // The replace handler swaps invalid UTF-8 for a replacement character; the default strict one
  // would throw.
  if (!WriteFileAtomic(_path, doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &error))
    Log::Warning("Notification schedule cannot be written: " + error);
}

bool LocalNotificationService::HasPermission(const std::string& permission) const { return _granted.count(permission) > 0; }

void LocalNotificationService::RequestPermission(const std::string& permission) {
  // Counts each request, also those that are not granted or were granted before.
  ++_requests;
  if (!_grantOnRequest || _granted.count(permission)) return;
  _granted.insert(permission);
  _dirty = true;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  // Read treats an empty or overlong id as damage to the whole file, so such a channel must not
  // get in.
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

// The common gate for sending and updating. It logs the drop itself, so callers just return.
bool LocalNotificationService::KnownChannel(const std::string& channel) const {
  if (_channels.count(channel)) return true;
  Log::Warning("Notification for channel '" + channel + "', which is not registered; dropped");
  return false;
}

NotificationStatus LocalNotificationService::GetStatus(int32_t id) const {
  auto it = _scheduled.find(id);
  if (it == _scheduled.end()) return NotificationStatus::Unknown;
  // Only a strictly later time is Scheduled; the exact moment is already Delivered. A fire time of
  // 12:00 at 120 minutes is 10:00 and a clock of 11:30 at 60 minutes is 10:30, so the answer is
  // Delivered although 12:00 looks later.
  return InstantTicks(it->second.notification.fireTime) > InstantTicks(_engine.Time().Now()) ? NotificationStatus::Scheduled
                                                                                              : NotificationStatus::Delivered;
}

void LocalNotificationService::UpdateScheduled(int32_t id, const GameNotification& notification, const std::string& channel) {
  auto it = _scheduled.find(id);
  // The id is tested first, so an unknown id is ignored without a log line. An unregistered
  // channel logs a warning and leaves the old entry as it was.
  if (it == _scheduled.end() || !KnownChannel(channel)) return;
  it->second = {id, channel, notification};
  _dirty = true;
}

void LocalNotificationService::SendWithExplicitId(const GameNotification& notification, const std::string& channel, int32_t id) {
  if (!KnownChannel(channel)) return;
  // Replacing an id already held works even at the limit. Delivered entries count too until they
  // are cancelled, and Read rejects a longer list.
  if (!_scheduled.count(id) && _scheduled.size() >= kMaxNotifications) {
    Log::Warning("Notification schedule is full; notification " + std::to_string(id) + " dropped");
    return;
  }
  _scheduled[id] = {id, channel, notification};
  _dirty = true;
}

void LocalNotificationService::Cancel(int32_t id) {
  // erase returns 0 for an unknown id, so cancelling one causes no write.
  if (_scheduled.erase(id)) _dirty = true;
}

// Copies in ascending id order, as the map iterates by key; changing them does not touch the
// schedule.
std::vector<ScheduledNotification> LocalNotificationService::All() const {
  std::vector<ScheduledNotification> out;
  for (const auto& [id, s] : _scheduled) out.push_back(s);
  return out;
}

}  // namespace gloop
