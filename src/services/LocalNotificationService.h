// Local notifications kept in a file of the persistent data folder, so a later start sees what an
// earlier one scheduled.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/NotificationService.h"

namespace gloop {

class Engine;

class LocalNotificationService final : public NotificationService {
 public:
  // A schedule longer than this is damaged or hostile; the game itself keeps five.
  static constexpr size_t kMaxNotifications = 256;
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Empty path: the schedule lives in memory only. The file is read here; a damaged one is moved to
  // "<file>.damaged" with a warning and the schedule starts empty.
  LocalNotificationService(Engine& engine, std::string path, bool grantOnRequest);

  bool HasPermission(const std::string& permission) const override;
  void RequestPermission(const std::string& permission) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  NotificationStatus GetStatus(int32_t id) const override;
  void UpdateScheduled(int32_t id, const GameNotification& notification, const std::string& channel) override;
  void SendWithExplicitId(const GameNotification& notification, const std::string& channel, int32_t id) override;
  void Cancel(int32_t id) override;
  std::vector<ScheduledNotification> All() const override;

  const std::map<std::string, NotificationChannel>& Channels() const { return _channels; }
  int PermissionRequests() const { return _requests; }

 private:
  void Read();
  void Write();
  bool KnownChannel(const std::string& channel) const;

  Engine& _engine;
  std::string _path;
  bool _grantOnRequest;
  std::set<std::string> _granted;
  std::map<std::string, NotificationChannel> _channels;
  std::map<int32_t, ScheduledNotification> _scheduled;
  int _requests = 0;
};

}  // namespace gloop
