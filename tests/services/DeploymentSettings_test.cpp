/*
 * Checks how DeploymentSettings takes its values from JSON: the shipped file has to load without a
 * warning, and a malformed value has to be refused with a warning that names it. Load works on top
 * of what the object already holds, so refused and absent fields both keep their earlier value.
 */
#include <gtest/gtest.h>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "services/DeploymentSettings.h"

namespace gloop {
namespace {

TEST(DeploymentSettings, ShippedFileLoadsWithoutAWarning) {
  // The capture has to exist before the load, or the warnings logged during it would be missed.
  LogCapture log;
  DeploymentSettings s;
  ASSERT_TRUE(s.LoadFile(std::string(GLOOP_SOURCE_DIR) + "/data/deployment.json"));
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
  EXPECT_TRUE(IsUuidText(s.remoteConfig.productionEnvironment));
  EXPECT_TRUE(IsHexKey48(s.adNetwork.androidKey));
  EXPECT_EQ(s.analytics.ad_source, "gloop-house-ads");
}

TEST(DeploymentSettings, ValuesOfTheWrongShapeAreRefusedByNameAndKeepTheirDefault) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (const Case& c : {Case{R"({"remoteConfig": {"productionEnvironment": "prod"}})", "remoteConfig.productionEnvironment"},
                        Case{R"({"remoteConfig": {"url": "ftp://x"}})", "remoteConfig.url"},
                        Case{R"({"adNetwork": {"androidKey": "0123"}})", "adNetwork.androidKey"},
                        Case{R"({"adNetwork": {"fillRate": 1.5}})", "adNetwork.fillRate"},
                        Case{R"({"adNetwork": {"loadSeconds": -1}})", "adNetwork.loadSeconds"},
                        Case{R"({"adNetwork": {"rewardedSeconds": "long"}})", "rewardedSeconds"},
                        Case{R"({"analytics": {"logFile": "../../etc/x"}})", "analytics.logFile"}}) {
    SCOPED_TRACE(c.json);
    // Warnings are expected here, so they are kept off the console; the setting is shared by the
    // whole process and is switched back at the end of each case.
    Log::SetStderr(false);
    LogCapture log;
    DeploymentSettings s;
    const DeploymentSettings defaults;
    s.adNetwork.initSeconds = 0.25;  // a field the document leaves alone keeps what it had
    // Load returns the number of refused values, and each document holds exactly one.
    EXPECT_EQ(s.Load(Json::parse(c.json), "deployment.json"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.field));
    EXPECT_EQ(s.remoteConfig.productionEnvironment, defaults.remoteConfig.productionEnvironment);
    EXPECT_EQ(s.remoteConfig.url, "");
    EXPECT_EQ(s.adNetwork.androidKey, defaults.adNetwork.androidKey);
    // Cutting 1.5 down to the limit would also give 1.0; the count and the warning above show that
    // it was refused instead.
    EXPECT_EQ(s.adNetwork.fillRate, 1.0);
    EXPECT_EQ(s.adNetwork.loadSeconds, defaults.adNetwork.loadSeconds);
    EXPECT_EQ(s.adNetwork.rewardedSeconds, defaults.adNetwork.rewardedSeconds);
    EXPECT_EQ(s.analytics.logFile, defaults.analytics.logFile);
    EXPECT_EQ(s.adNetwork.initSeconds, 0.25);
    Log::SetStderr(true);
  }
}

}  // namespace
}  // namespace gloop
