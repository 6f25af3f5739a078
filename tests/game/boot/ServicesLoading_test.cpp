/*
 * Runs the online services step against a scripted core whose answers are set before the boot
 * starts. The fixture hands that core to the outside services and keeps a plain pointer to steer
 * it and count its calls. The tests then follow one path through the step: a wait, an optional
 * reachability check, the state of the core and the sign-in, with the marker step and the captured
 * log showing whether the boot went on, held or reported a failure first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BootStepsFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/boot/ServicesLoading.h"
#include "services/OnlineServices.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

// An online services core whose every answer the test sets.
struct ScriptedOnline final : OnlineServices {
  bool internet = true;
  bool probe = true;
  int checks = 0;
  // The state the core takes on when it is initialized. With a value other than Initialized the
  // call is also rejected, so state and answer agree.
  ServicesInitializationState endsIn = ServicesInitializationState::Initialized;
  bool signInFails = false;
  ServicesInitializationState state = ServicesInitializationState::Uninitialized;
  bool signedIn = false;
  int signIns = 0;

  AsyncDone InitializeAsync() override {
    state = endsIn;
    return endsIn == ServicesInitializationState::Initialized ? AsyncDone::Resolved({}) : AsyncDone::Rejected("no project");
  }
  ServicesInitializationState State() const override { return state; }
  Async<bool> CheckForInternetConnection() override {
    // Counted so that a test can prove the check was skipped, not merely that its answer was
    // ignored.
    ++checks;
    return Async<bool>::Resolved(internet);
  }
  bool HasReachabilityProbe() const override { return probe; }
  Async<std::vector<std::string>> CheckForRequiredConsents() override { return Async<std::vector<std::string>>::Resolved({}); }
  bool IsSignedIn() const override { return signedIn; }
  AsyncDone SignInAnonymouslyAsync() override {
    ++signIns;
    if (signInFails) return AsyncDone::Rejected("refused");
    signedIn = true;
    return AsyncDone::Resolved({});
  }
  std::string PlayerId() const override { return signedIn ? "id" : ""; }
};

struct ServicesLoadingTest : testing_support::BootStepsFixture {
  ScriptedOnline* online = nullptr;
  void SetUp() override {
    BootStepsFixture::SetUp();
    auto o = MakeOwned<ScriptedOnline>();
    // The pointer is taken before the move, because ownership then passes to the outside services.
    online = o.get();
    engine.Service<OutsideServices>().SetOnline(std::move(o));
  }
  static constexpr const char* kError = "Failed to load critical component. Error: Failed to connect with VantorServices!";
};

TEST_F(ServicesLoadingTest, SignsInAfterHalfASecondAndGoesOn) {
  Boot<ServicesLoading>();
  RunSeconds(0.46);
  EXPECT_EQ(after->loads, 0);
  EXPECT_EQ(online->signIns, 0);
  // 23 fixed steps of 0.02 s have passed before this line and 33 after it, so the half second ends
  // in between.
  RunSeconds(0.2);
  EXPECT_EQ(online->signIns, 1);
  EXPECT_EQ(after->loads, 1);
  EXPECT_EQ(manager->LoadedWeight(), 5);
}

TEST_F(ServicesLoadingTest, CoreThatDoesNotComeUpHoldsAndRepeatsItsErrorEveryFixedStep) {
  online->endsIn = ServicesInitializationState::Initializing;
  Boot<ServicesLoading>();
  RunSeconds(1.0);
  ASSERT_TRUE(manager->IsHeld());
  EXPECT_EQ(manager->Description(), "Loading VantorServices...");
  size_t before = log.Count(kError);
  RunSeconds(0.2);  // ten fixed steps
  // The log is compared with an earlier count because the error has already been repeated during
  // the first second.
  EXPECT_EQ(log.Count(kError), before + 10);
  EXPECT_EQ(after->loads, 0);
}

TEST_F(ServicesLoadingTest, FailedInternetCheckStillGoesOnOnceTheCoreIsUpEvenIfSignInFails) {
  online->internet = false;
  online->signInFails = true;
  Boot<ServicesLoading>();
  RunSeconds(1.0);
  EXPECT_TRUE(log.Contains(kError)) << "the failed check is reported first";
  EXPECT_EQ(after->loads, 1);
  // The later success lifts the hold that the failed check caused, and a refused sign-in does not
  // bring it back.
  EXPECT_FALSE(manager->IsHeld());
}

TEST_F(ServicesLoadingTest, WithoutAProbeNothingIsUnreachableAndNoFailureIsReported) {
  online->probe = false;
  online->internet = false;  // what an unconfigured check answers
  Boot<ServicesLoading>();
  RunSeconds(1.0);
  EXPECT_EQ(online->checks, 0);
  EXPECT_FALSE(log.Contains(kError)) << "a newcomer's first run shows no error that is not one";
  EXPECT_EQ(after->loads, 1);
  // A failure followed by a success would have counted the weight of 5 twice and given 10.
  EXPECT_EQ(manager->LoadedWeight(), 5) << "reported once, as a success";
}

}  // namespace
}  // namespace gloop
