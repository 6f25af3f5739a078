/*
 * Loads JSON into small structs whose VisitFields attaches bounds to the fields, and checks what
 * happens to values outside them. LoadStruct returns the number of problems, logs a warning with
 * the path of the field and leaves a refused field as it was. LogCapture collects the warnings for
 * each check, while the fixture keeps them off stderr.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"

namespace gloop {
namespace {

enum class Lane : int32_t { Left = 0, Middle = 1, Right = 2 };

// The defaults lie inside the bounds declared below, so a default left in place is itself a good
// value, and a refused load can be compared with a fresh Pump.
struct Pump {
  float speed = 2.0f;
  int32_t count = 3;
  uint64_t price = 10;
  Lane lane = Lane::Middle;
  std::vector<float> chances{0.5f};
  std::string label = "pump";
  float nozzle = 90.0f;
  glm::vec2 outlet{1.0f, 1.0f};
  void VisitFields(FieldVisitor& v) {
    v("speed", speed, InRange(0, 50));
    v("count", count, AtLeast(1));
    v("price", price, InRange(1, 1000));
    v("lane", lane, InRange(0, 2));
    v("chances", chances, InRange(0, 1), ListLength(1, 3));
    v("label", label, ListLength(1, 8));
    // Between and Above exclude their ends, so 0 and 180 are refused here, whereas InRange and
    // AtLeast accept theirs. ListLength counts items for a list and characters for a string.
    v("nozzle", nozzle, Between(0, 180));
    v("outlet", outlet, Above(0));
  }
};

struct Station {
  Pump pump;
  std::vector<Pump> spares;
  void VisitFields(FieldVisitor& v) {
    v("pump", pump);
    v("spares", spares);
  }
};

// The expected warnings would clutter the test output; the destructor turns stderr back on for
// tests that follow.
struct FieldBoundsTest : ::testing::Test {
  FieldBoundsTest() { Log::SetStderr(false); }
  ~FieldBoundsTest() override { Log::SetStderr(true); }
};

TEST_F(FieldBoundsTest, ValuesOutsideTheirBoundsWarnNamingTheFieldAndKeepTheLastGoodValue) {
  struct Case {
    const char* fields;
    const char* warning;  // after "pumps.json: Pump."
  };
  // Some rows give only the start of the warning. In the list row the bad item 1 refuses the whole
  // list, including the good 0.2. Coordinate 1 is the second one, counted from zero. 1e39 fits a
  // double but not a float, so it is refused before the 0 to 50 bounds are mentioned.
  for (Case c : {Case{R"({"speed": 50.5})", "speed: 50.5 is out of range (0 to 50)"},
                 Case{R"({"speed": -0.001})", "speed: -0.001 is out of range"},
                 Case{R"({"count": 0})", "count: 0 is out of range (at least 1)"},
                 Case{R"({"count": -2147483648})", "count: -2147483648 is out of range"},
                 Case{R"({"price": 1001})", "price: 1001 is out of range (1 to 1000)"},
                 Case{R"({"lane": 3})", "lane: 3 is out of range (0 to 2)"},
                 Case{R"({"chances": [0.2, 1.5]})", "chances: item 1: 1.5 is out of range (0 to 1)"},
                 Case{R"({"chances": []})", "chances: holds 0 where 1 to 3 are allowed"},
                 Case{R"({"chances": [0, 0, 0, 0]})", "chances: holds 4 where 1 to 3 are allowed"},
                 Case{R"({"label": ""})", "label: holds 0 where 1 to 8 are allowed"},
                 Case{R"({"nozzle": 180})", "nozzle: 180 is out of range (between 0 and 180)"},
                 Case{R"({"nozzle": 0})", "nozzle: 0 is out of range (between 0 and 180)"},
                 Case{R"({"outlet": [2, 0]})", "outlet: coordinate 1: 0 is out of range (above 0)"},
                 Case{R"({"speed": 1e39})", "speed: number not finite or out of range"}}) {
    SCOPED_TRACE(c.fields);
    LogCapture log;
    Pump pump;
    Json json = Json::parse(c.fields);
    EXPECT_EQ(LoadStruct(pump, json, "pumps.json: Pump"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("pumps.json: Pump.") + c.warning));
    Pump fresh;
    // Comparing the full dumps also catches a change to a field that the JSON did not name.
    EXPECT_EQ(DumpStruct(pump), DumpStruct(fresh)) << "every field keeps its last good value";
  }
}

TEST_F(FieldBoundsTest, BothEndsAreAllowedAndTheOtherFieldsStillLoad) {
  LogCapture log;
  Pump pump;
  // These values sit on the inclusive ends, and both lengths are at their maximum: three chances
  // and eight characters.
  Json json = Json::parse(R"({"speed": 50, "count": 1, "price": 1, "lane": 0, "chances": [0, 1, 1], "label": "eightchr"})");
  EXPECT_EQ(LoadStruct(pump, json, "pumps.json: Pump"), 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(pump.speed, 50.0f);
  EXPECT_EQ(pump.count, 1);
  EXPECT_EQ(pump.lane, Lane::Left);
  EXPECT_EQ(pump.chances, (std::vector<float>{0, 1, 1}));

  // One bad field refuses only itself; the fields around it load.
  json = Json::parse(R"({"speed": 7, "count": 0, "price": 99})");
  EXPECT_EQ(LoadStruct(pump, json, "pumps.json: Pump"), 1);
  EXPECT_EQ(pump.speed, 7.0f);
  // The pump still holds the first load, so the value kept is the 1 from there and not the default
  // 3.
  EXPECT_EQ(pump.count, 1);
  EXPECT_EQ(pump.price, 99u);
}

TEST_F(FieldBoundsTest, BoundsHoldInsideNestedObjectsAndListsOfThem) {
  LogCapture log;
  Station station;
  station.spares.resize(1);
  // The nested object loads field by field, so count becomes 4 although speed is refused. The list
  // is all or nothing: the price of its second item is bad, so the good count of 2 in the first is
  // dropped as well, and the single default spare with count 3 remains.
  Json json = Json::parse(R"({"pump": {"speed": 99, "count": 4}, "spares": [{"count": 2}, {"price": 0}]})");
  EXPECT_GT(LoadStruct(station, json, "base.json: Station"), 0);
  EXPECT_EQ(station.pump.speed, 2.0f);
  EXPECT_EQ(station.pump.count, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "base.json: Station.pump.speed: 99 is out of range"));
  ASSERT_EQ(station.spares.size(), 1u) << "a list with a bad item keeps its last good value";
  EXPECT_EQ(station.spares[0].count, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[1].price: 0 is out of range (1 to 1000)"));
}

}  // namespace
}  // namespace gloop
