/*
 * Checks that a start of the game rebuilds the absence notifications for the current time and
 * language, and that the notification service keeps its data on disk, copes with a damaged file
 * and derives status from the engine's clock. Start builds a whole new engine on the fixture's
 * folder, so what one start leaves on disk is what the next one finds. Some tests build
 * LocalNotificationService directly, to look at storage and status without the controller.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/localization/Localizer.h"
#include "game/ads/NotificationController.h"
#include "services/LocalNotificationService.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

// Three texts serve five notifications, so some are used twice. Each text differs by number and
// language, which lets a test tell from one string which entry and which locale were used.
const char* kTexts = R"({"table": "Notifications", "entries": {
  "NotificationAbsence1_Title": {"en": "T1", "ru": "З1"}, "NotificationAbsence1_Body": {"en": "B1", "ru": "Т1"},
  "NotificationAbsence2_Title": {"en": "T2", "ru": "З2"}, "NotificationAbsence2_Body": {"en": "B2", "ru": "Т2"},
  "NotificationAbsence3_Title": {"en": "T3", "ru": "З3"}, "NotificationAbsence3_Body": {"en": "B3", "ru": "Т3"}}})";

struct NotificationControllerTest : ::testing::Test {
  TempFolder folder{"gloop-notify"};
  // A fixed start makes the fire times independent of the machine's clock. The dereference relies
  // on the civil date being a valid one.
  DateTime firstStart = *DateTime::FromCivil({.year = 2026, .month = 5, .day = 1, .hour = 9}, DateTimeKind::Utc);

  void SetUp() override {
    Log::SetStderr(false);
    std::filesystem::create_directories(folder / "locales");
    folder.Write("locales/Notifications.json", kTexts);
  }
  void TearDown() override { Log::SetStderr(true); }

  // One start of the game scene: a fresh run on the same data folder, `hoursLater` after the first.
  std::vector<ScheduledNotification> Start(int hoursLater, int locale = 0, DateTime* now = nullptr) {
    EngineDef def;
    def.startUtc = firstStart + TimeSpan(hoursLater * TimeSpan::TicksPerHour);
    def.utcOffsetMinutes = 120;
    Engine engine(def);
    engine.SetPersistentDataPath(folder.path);
    engine.Localization().LoadFolder(folder / "locales");
    engine.Localization().SetSelectedLocale(locale);
    NotificationController(engine).Init();
    // No frame runs between Init and this reading, so the distance from here to a fire time is
    // exact, and the two hours of UTC offset drop out of the difference.
    if (now) *now = engine.Time().Now();
    return engine.Service<OutsideServices>().Notifications().All();
  }
};

TEST_F(NotificationControllerTest, TwoStartsAnHourApartLeaveFiveWithTheFirstDueThreeHoursAfterTheSecond) {
  Start(0);
  DateTime second;
  std::vector<ScheduledNotification> all = Start(1, 0, &second);
  // The first start scheduled its own notifications in the same folder, so five here means the
  // second start replaced them rather than adding to them.
  ASSERT_EQ(all.size(), 5u);
  const int64_t hour = TimeSpan::TicksPerHour;
  // Measured from the second start. A first entry left over from the start an hour earlier would
  // read 2 hours here instead of 3.
  const int64_t expected[] = {3 * hour, 12 * hour, 24 * hour, 72 * hour, 168 * hour};
  const char* titles[] = {"T1", "T1", "T2", "T3", "T3"};
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].id, 100 + int32_t(i));
    EXPECT_EQ(all[i].channel, "game_channel");
    EXPECT_EQ(all[i].notification.smallIcon, "icon_0");
    EXPECT_EQ(all[i].notification.title, titles[i]);
    EXPECT_EQ((all[i].notification.fireTime - second).Ticks(), expected[i]);
  }
}

TEST_F(NotificationControllerTest, RestartAfterALanguageChangeReschedulesTheNewTexts) {
  Start(0, 0);
  std::vector<ScheduledNotification> all = Start(2, 1);
  ASSERT_EQ(all.size(), 5u);
  // Locale 1 picks the Russian texts. The first and last entries are checked, which use the first
  // and third text, so a schedule kept from the English start would show at either end.
  EXPECT_EQ(all[0].notification.title, "З1");
  EXPECT_EQ(all[4].notification.text, "Т3");
}

TEST_F(NotificationControllerTest, ChannelAndPermissionAreSetUpAndKept) {
  Start(0);
  Engine engine;
  engine.SetPersistentDataPath(folder.path);
  // This service registers no channel itself, so the one it reports below can come only from the
  // file that Start left behind.
  LocalNotificationService service(engine, folder / "Notifications.json", false);
  EXPECT_TRUE(service.HasPermission(NotificationController::kPermission));
  // Asserted, not just expected, because at() below throws when the key is missing.
  ASSERT_EQ(service.Channels().count("game_channel"), 1u);
  const NotificationChannel& c = service.Channels().at("game_channel");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 3);
}

TEST_F(NotificationControllerTest, DamagedScheduleIsMovedAsideAndStartsEmpty) {
  // Valid JSON with an id of the wrong type. The service must give up the whole schedule, keep the
  // file under a new name and carry on empty, with a warning.
  const std::string path = folder.Write("Notifications.json", R"({"notifications": [{"id": "x"}]})");
  LogCapture log;
  Engine engine;
  LocalNotificationService service(engine, path, true);
  EXPECT_TRUE(service.All().empty());
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notifications.json"));
  EXPECT_EQ(service.GetStatus(100), NotificationStatus::Unknown);
}

TEST_F(NotificationControllerTest, StatusFollowsTheClock) {
  Engine engine;
  LocalNotificationService service(engine, {}, true);
  NotificationChannel channel;
  channel.id = "game_channel";
  // The channel has to be registered before the send, as the last case of this test shows.
  service.RegisterChannel(channel);
  GameNotification soon;
  soon.fireTime = engine.Time().Now() + TimeSpan(TimeSpan::TicksPerSecond);
  service.SendWithExplicitId(soon, "game_channel", 7);
  EXPECT_EQ(service.GetStatus(7), NotificationStatus::Scheduled);
  // The notification is due after 1 s, so 1.1 s takes the clock just past it; the status changes
  // with time alone, without another send.
  engine.RunFor(1.1);
  EXPECT_EQ(service.GetStatus(7), NotificationStatus::Delivered);
  // Cancelling forgets even a notification already delivered, so its id reads like one never sent.
  service.Cancel(7);
  EXPECT_EQ(service.GetStatus(7), NotificationStatus::Unknown);
  service.SendWithExplicitId(soon, "other", 8);  // an unregistered channel drops it
  EXPECT_EQ(service.GetStatus(8), NotificationStatus::Unknown);
}

}  // namespace
}  // namespace gloop
