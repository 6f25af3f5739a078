/*
 * Writes events through two EventLog objects on one path and reads the file back, checking that
 * lines are appended, parameters keep their order and an incomplete last line is left out.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "services/EventLog.h"

namespace gloop {
namespace {

TEST(EventLog, AppendsOneLinePerEventWithParametersInOrderAcrossRuns) {
  TempFolder folder("gloop-events");
  const std::string path = folder / "Analytics.jsonl";
  DateTime t = *DateTime::FromCivil({.year = 2026, .month = 3, .day = 4, .hour = 5}, DateTimeKind::Utc);
  // The temporary log is gone at the end of this statement, before the second one opens the same
  // path.
  EventLog(path).Append(t, "quest_accepted", {{"quest_name", "Eat \"five\""}, {"quest_id", 3}});
  {
    EventLog second(path);  // a later run appends to the same file
    second.Append(t, "ad_impression", {{"value", 0.012}, {"currency", "USD"}, {"ad_format", "rewarded"}});
  }
  std::ofstream(path, std::ios::app) << "{\"time\": \"torn";  // a killed game's last line
  auto lines = EventLog::ReadFile(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"time":"2026-03-04T05:00:00.0000000Z","name":"quest_accepted","parameters":{"quest_name":"Eat \"five\"","quest_id":3}})");
  std::vector<std::string> keys;
  for (auto& [k, v] : lines[1]["parameters"].items()) keys.push_back(k);
  // Sorted keys would put ad_format first, so this order proves that the order of writing is kept.
  EXPECT_EQ(keys, (std::vector<std::string>{"value", "currency", "ad_format"}));
}

}  // namespace
}  // namespace gloop
