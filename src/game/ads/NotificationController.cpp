/*
 * Schedules five reminders for a player who stays away, at fixed delays from the moment Init runs.
 * Because the ids are fixed, running Init again moves reminders that are still waiting instead of
 * adding more.
 */
#include "game/ads/NotificationController.h"

#include "engine/Engine.h"
#include "engine/localization/Localizer.h"
#include "services/OutsideServices.h"

namespace gloop {

NotificationController::NotificationController(Engine& engine) : _engine(engine) {}

// The channel comes first because the reminders are scheduled on it by id, and Android does not
// show a notification whose channel does not exist.
void NotificationController::Init() {
  InitAndroid();
  ScheduleAbsenceNotifications();
}

void NotificationController::InitAndroid() {
  NotificationService& service = _engine.Service<OutsideServices>().Notifications();
  // The answer is not checked here; registration and scheduling go ahead either way.
  if (!service.HasPermission(kPermission)) service.RequestPermission(kPermission);
  channel = {.id = androidChannelID, .name = "Default Channel", .description = "Generic notifications", .importance = 3};
  service.RegisterChannel(channel);
}

void NotificationController::ScheduleAbsenceNotifications() {
  Localizer& texts = _engine.Localization();
  auto text = [&](const char* entry) { return texts.Get(LocalizedString{kTable, entry, {}}); };
  // The texts are resolved now and stored in the reminders, so a later language change reaches
  // them only when they are scheduled again.
  std::string title1 = text("NotificationAbsence1_Title"), body1 = text("NotificationAbsence1_Body");
  std::string title2 = text("NotificationAbsence2_Title"), body2 = text("NotificationAbsence2_Body");
  std::string title3 = text("NotificationAbsence3_Title"), body3 = text("NotificationAbsence3_Body");
  DateTime now = _engine.Time().Now();
  // With Init at 10:00 on a Monday, the five fire at 13:00 and 22:00 that day, then at 10:00 on
  // Tuesday, Thursday and the following Monday.
  ScheduleNotification(100, title1, body1, now + TimeSpan(3 * TimeSpan::TicksPerHour));
  ScheduleNotification(101, title1, body1, now + TimeSpan(12 * TimeSpan::TicksPerHour));
  ScheduleNotification(102, title2, body2, now + TimeSpan(1 * TimeSpan::TicksPerDay));
  ScheduleNotification(103, title3, body3, now + TimeSpan(3 * TimeSpan::TicksPerDay));
  ScheduleNotification(104, title3, body3, now + TimeSpan(7 * TimeSpan::TicksPerDay));
}

void NotificationController::ScheduleNotification(int32_t id, const std::string& title, const std::string& text,
                                                  const DateTime& fireTime) {
  ScheduleAndroidNotification(id, title, text, fireTime);
}

void NotificationController::ScheduleAndroidNotification(int32_t id, const std::string& title, const std::string& text,
                                                         const DateTime& fireTime) {
  NotificationService& service = _engine.Service<OutsideServices>().Notifications();
  GameNotification record{.title = title, .text = text, .fireTime = fireTime, .smallIcon = kIcon};
  // Only a reminder still waiting can be updated in place; with any other status it is sent as new
  // under the same id.
  if (service.GetStatus(id) == NotificationStatus::Scheduled)
    service.UpdateScheduled(id, record, androidChannelID);
  else
    service.SendWithExplicitId(record, androidChannelID, id);
}

void NotificationController::CancelNotification(int32_t id) { CancelAndroidNotification(id); }
void NotificationController::CancelAndroidNotification(int32_t id) { _engine.Service<OutsideServices>().Notifications().Cancel(id); }

}  // namespace gloop
