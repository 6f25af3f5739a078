/*
 * Pins down how an Animator stores named parameters. A name takes its type from its first use,
 * reads through another type's getter give that getter's default, and writes of another type are
 * refused with a warning. Triggers hold across frames until they are reset, and non-finite numbers
 * leave the previous value in place. The tests share a fixture that puts one Animator on an object
 * in a fresh engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render_model/Animator.h"

namespace gloop {
namespace {

// The engine must be declared before the animator, because members are initialised in that order
// and the animator is created in the engine's scene. The object's name, "Slime", is what the
// warning test looks for in the log.
struct AnimatorTest : ::testing::Test {
  AnimatorTest() { Log::SetStderr(false); }
  ~AnimatorTest() override { Log::SetStderr(true); }
  Engine engine;
  Animator* animator = engine.GetScene().CreateObject("Slime").AddComponent<Animator>();
};

// Every way to read a parameter, so a table can check that only the parameter's own type sees it.
struct Reading {
  bool asBool, asTrigger;
  int asInt;
  float asFloat;
};
// Asks all four getters about one name, whatever its type, so a value leaking into the wrong
// getter shows up in the comparison.
Reading Read(const Animator& a, const char* name) {
  return {a.GetBool(name), a.IsTriggerSet(name), a.GetInteger(name), a.GetFloat(name)};
}

TEST_F(AnimatorTest, ParametersAnswerOnlyForTheirOwnTypeAndUnknownNamesReadAsDefaults) {
  animator->SetBool("Walk", true);
  animator->SetInteger("Stage", 3);
  animator->SetFloat("Speed", 2.5f);
  animator->SetTrigger("Eat");
  struct Case {
    const char* name;
    Reading expected;
  };
  // "Never" was not set at all, and "walk" differs from "Walk" only in case, so both must read as
  // defaults.
  for (const Case& c : {Case{"Walk", {true, false, 0, 0.0f}}, Case{"Stage", {false, false, 3, 0.0f}},
                        Case{"Speed", {false, false, 0, 2.5f}}, Case{"Eat", {false, true, 0, 0.0f}},
                        Case{"Never", {false, false, 0, 0.0f}}, Case{"walk", {false, false, 0, 0.0f}}}) {
    SCOPED_TRACE(c.name);
    Reading r = Read(*animator, c.name);
    EXPECT_EQ(r.asBool, c.expected.asBool);
    EXPECT_EQ(r.asTrigger, c.expected.asTrigger);
    EXPECT_EQ(r.asInt, c.expected.asInt);
    EXPECT_EQ(r.asFloat, c.expected.asFloat);
  }
  EXPECT_FALSE(animator->HasParameter("Never")) << "reading does not create a parameter";
}

TEST_F(AnimatorTest, SettingANameAsAnotherTypeIsRefusedWithAWarning) {
  LogCapture log;
  animator->SetBool("Walk", true);
  animator->SetFloat("Walk", 1.0f);
  animator->SetTrigger("Walk");
  EXPECT_TRUE(animator->GetBool("Walk"));
  AnimatorParameterType type{};
  ASSERT_TRUE(animator->ParameterType("Walk", &type));
  EXPECT_EQ(type, AnimatorParameterType::Bool);
  // One warning from SetFloat and one from SetTrigger; the first SetBool is legal and adds none.
  EXPECT_EQ(log.Count("'Walk' is a bool"), 2u);
  EXPECT_TRUE(log.Contains("Slime")) << "the warning names the object";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilReset) {
  animator->SetTrigger("Eat");
  // A frame passes in between to show that updating the engine does not use up the trigger.
  engine.Frame(0.1);
  EXPECT_TRUE(animator->IsTriggerSet("Eat"));
  animator->ResetTrigger("Eat");
  EXPECT_FALSE(animator->IsTriggerSet("Eat"));
  animator->ResetTrigger("Spit");
  EXPECT_TRUE(animator->HasParameter("Spit")) << "resetting declares the trigger, as graphs do";
  EXPECT_FALSE(animator->IsTriggerSet("Spit"));
}

TEST_F(AnimatorTest, NonFiniteNumbersKeepTheLastGoodValue) {
  animator->SetFloat("Blend", 0.5f);
  animator->SetFloat("Blend", std::nanf(""));
  animator->SetSpeed(-1.0f);  // playing backwards is allowed
  // Infinity is refused, so the speed stays at the -1 set just before.
  animator->SetSpeed(INFINITY);
  EXPECT_EQ(animator->GetFloat("Blend"), 0.5f);
  EXPECT_EQ(animator->Speed(), -1.0f);
}

}  // namespace
}  // namespace gloop
