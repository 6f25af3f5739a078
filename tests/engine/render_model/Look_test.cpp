/*
 * Covers the data side of Look: parsing hex colours, mapping kinds to names and default styles,
 * and loading and dumping fields. A Look starts from the defaults of its kind, and the data
 * replaces just the parts it names. The last test follows one component through a good load, a bad
 * load and a dump into a second component.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render_model/Look.h"

namespace gloop {
namespace {

TEST(LookTest, ColoursReadAsHexAndRefuseAnythingElse) {
  struct Case {
    const char* text;
    bool ok;
    glm::vec4 rgba;
  };
  // Six digits give an opaque colour: 7B, E3, 5A are 123, 227, 90. Eight digits add alpha, so 80
  // becomes 128 / 255. A missing '#', a wrong length and a non-hex digit are refused.
  for (const Case& c : {Case{"#7BE35A", true, {123 / 255.f, 227 / 255.f, 90 / 255.f, 1}},
                        Case{"#ff000080", true, {1, 0, 0, 128 / 255.f}},
                        Case{"7BE35A", false, {}}, Case{"#7BE35", false, {}}, Case{"#7BE35G", false, {}},
                        Case{"", false, {}}}) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseHexColor(c.text);
    // Has to be an ASSERT, because the loop below dereferences the parsed value.
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (!c.ok) continue;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*parsed)[i], c.rgba[i], 1e-6f);
  }
}

TEST(LookTest, EveryKindHasItsNameAndSensibleDefaults) {
  // Walks the enum by number, so it relies on the kinds being contiguous from 0 with Icon last; a
  // kind added after Icon would go untested.
  for (int k = 0; k <= int(LookKind::Icon); ++k) {
    LookKind kind = LookKind(k);
    std::string_view name = LookKindName(kind);
    SCOPED_TRACE(std::string(name));
    ASSERT_EQ(ParseLookKind(name), kind) << "names and kinds must round-trip";
    EXPECT_GT(DefaultLookStyle(kind).size.y, 0.0f) << "every kind has a height of its own";
  }
  EXPECT_FALSE(ParseLookKind("Wall").has_value()) << "kinds are spelt as designers write them, lower case";
}

TEST(LookTest, DataSetsWhatItNamesAndKeepsTheKindsDefaultsForTheRest) {
  Log::SetStderr(false);
  Engine engine;
  GameObject& object = engine.GetScene().CreateObject("Crate");
  Look* look = object.AddComponent<Look>();
  // A zero in size means "not set": {0, 2, 0} changes the height and keeps the crate's own width
  // and depth.
  Json fields = {{"kind", "crate"}, {"size", {0, 2, 0}}, {"accent", "#102030"}, {"outline", false}, {"label", "7"}};
  EXPECT_EQ(LoadFields(*look, fields, nullptr, "Crate"), 0);
  const LookStyle& crate = DefaultLookStyle(LookKind::Crate);
  EXPECT_EQ(look->Kind(), LookKind::Crate);
  EXPECT_EQ(look->Size(), glm::vec3(crate.size.x, 2, crate.size.z)) << "only the parts set replace the kind's size";
  EXPECT_EQ(look->Color(), crate.color);
  EXPECT_NEAR(look->Accent().z, 0x30 / 255.f, 1e-6f);
  EXPECT_FALSE(look->Outline());
  EXPECT_EQ(look->Shadow(), crate.shadow);
  EXPECT_EQ(look->Label(), "7");

  Json bad = {{"kind", "dragon"}, {"color", "green"}};
  EXPECT_EQ(LoadFields(*look, bad, nullptr, "Crate"), 2) << "an unknown kind and a bad colour are both reported";
  EXPECT_EQ(look->Kind(), LookKind::Crate) << "a bad kind keeps the last good one";
  EXPECT_EQ(look->Color(), crate.color);

  Json dumped = DumpFields(*look, nullptr);
  // The first Look is still read after this second one joins the same object, so adding a
  // component must not move those already there.
  Look* copy = object.AddComponent<Look>();
  EXPECT_EQ(LoadFields(*copy, dumped, nullptr, "Copy"), 0);
  EXPECT_EQ(copy->Size(), look->Size());
  EXPECT_NEAR(copy->Accent().z, look->Accent().z, 1e-6f);
  EXPECT_EQ(copy->Outline(), look->Outline());
  EXPECT_EQ(copy->Shadow(), look->Shadow()) << "a dump writes only what was set, so defaults stay defaults";
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
