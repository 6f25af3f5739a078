// Calls the player back after an absence: five local notifications, moved forward at every start of
// the game scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "services/NotificationService.h"

namespace gloop {

class Engine;

// Made once per run by the game registry; its Init runs when the game scene's registry is created.
class NotificationController {
 public:
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* kIcon = "icon_0";
  // The string table the six texts are authored in.
  static constexpr const char* kTable = "Notifications";

  explicit NotificationController(Engine& engine);

  void Init();
  void InitAndroid();
  void ScheduleAbsenceNotifications();
  void ScheduleNotification(int32_t id, const std::string& title, const std::string& text, const DateTime& fireTime);
  void ScheduleAndroidNotification(int32_t id, const std::string& title, const std::string& text, const DateTime& fireTime);
  void CancelNotification(int32_t id);
  void CancelAndroidNotification(int32_t id);

  std::string androidChannelID = "game_channel";
  NotificationChannel channel;

 private:
  Engine& _engine;
};

}  // namespace gloop
