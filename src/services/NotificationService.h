// The local notification service: permission, channels, and notifications scheduled by identifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace gloop {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int32_t importance = 3;  // the platform's default importance
};

struct GameNotification {
  std::string title;
  std::string text;
  DateTime fireTime;  // local date and time
  std::string smallIcon;
};

// As the platform numbers the states of a scheduled notification.
enum class NotificationStatus : int32_t { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

struct ScheduledNotification {
  int32_t id = 0;
  std::string channel;
  GameNotification notification;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual bool HasPermission(const std::string& permission) const = 0;
  // Not awaited: the answer shows in HasPermission later (at once on a desktop).
  virtual void RequestPermission(const std::string& permission) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Scheduled while its fire time is ahead, Delivered once it has passed, Unknown for no such id.
  virtual NotificationStatus GetStatus(int32_t id) const = 0;
  virtual void UpdateScheduled(int32_t id, const GameNotification& notification, const std::string& channel) = 0;
  virtual void SendWithExplicitId(const GameNotification& notification, const std::string& channel, int32_t id) = 0;
  virtual void Cancel(int32_t id) = 0;
  // Every notification the service holds, delivered ones included, by identifier.
  virtual std::vector<ScheduledNotification> All() const = 0;
};

}  // namespace gloop
