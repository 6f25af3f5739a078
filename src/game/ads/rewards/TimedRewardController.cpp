/*
 * Runs the timed offer as two alternating phases, hidden for cooldown and shown for showTime, both
 * measured from lastShowTime in Update. ShowButton picks a reward and its amount and fills the
 * panel; HideButton returns to the hidden phase. ShowAd holds the slime, mutes the sound and
 * requests a video, and success, failure or closing all end in EndAdWait. Success only sets
 * giveRewardSync, and the next Update pays rewardTransaction.
 */
#include "game/ads/rewards/TimedRewardController.h"

#include <memory>
#include <span>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/ads/AdsController.h"
#include "game/ads/rewards/ITimedRewardPlayer.h"
#include "game/ads/rewards/TimedRewardContainer.h"
#include "game/ads/rewards/UIAdTreasure.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteDocuments.h"
#include "engine/Handle.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/InventoryData.h"
#include "game/settings/MusicChangerController.h"
#include "game/settings/SoundChangerHandler.h"
#include "services/AdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {

void TimedRewardController::VisitFields(FieldVisitor& v) {
  v("container", container);
  v("adTreasureUI", adTreasureUI);
  v("SoundChanger", SoundChanger);
  v("MusicChanger", MusicChanger);
}

// Starting the clock here makes the first offer wait a full cooldown.
void TimedRewardController::Awake() { lastShowTime = engine().Time().Now(); }

void TimedRewardController::Start() {
  if (TimedRewardContainer* panel = container.Get()) {
    panel->controller = RefTo(this);
    panel->Hide();
  }
  if (UIAdTreasure* window = adTreasureUI.Get()) window->controller = RefTo(this);
  // Read once per Start, so a document that changes later has no effect on this component's list.
  rewardsRequirements = ReadRewardRequirements(engine().Service<RemoteDocuments>().Get(kRemoteTimedRewardsKey));
}

void TimedRewardController::Update() {
  const DateTime now = engine().Time().Now();
  // Payment comes before the phase checks. HideButton then sets lastShowTime to a time no earlier
  // than now, so the cooldown check below cannot open a new offer in the same frame.
  if (giveRewardSync) {
    if (InventoryData* inventory = GameManager::Registry(engine()).PlayerInventoryData.get())
      inventory->Add(std::span<const Transaction>(&rewardTransaction, 1));
    if (TimedRewardContainer* panel = container.Get()) panel->TakeReward(rewardTransaction);
    HideButton();
    giveRewardSync = false;
  }
  if (state) {
    if (lastShowTime + showTime < now) {
      lastShowTime = now;
      HideButton();
    } else if (TimedRewardContainer* panel = container.Get()) {
      // Five seconds into a 15-second offer the slider gets 10 of 15.
      panel->UpdateValueSlider(float((lastShowTime + showTime - now).TotalSeconds()), float(showTime.TotalSeconds()));
    }
  } else if (lastShowTime + cooldown < now) {
    // Restarted before ShowButton, which may find no reward; the next try is then a whole cooldown
    // away instead of on the next frame.
    lastShowTime = now;
    ShowButton();
  }
}

// The result points into rewardsRequirements and is good only until that list changes; ShowButton
// uses it at once. At level 3, requirements 0, 2 and 5 leave two candidates.
const RewardRequirements* TimedRewardController::SelectRandomResource() {
  const int32_t level = ExperienceSystem(engine()).Level();
  std::vector<const RewardRequirements*> candidates;
  for (const RewardRequirements& reward : rewardsRequirements)
    if (reward.levelRequirement <= level) candidates.push_back(&reward);
  if (candidates.empty()) return nullptr;
  return candidates[size_t(engine().GetRandom().Index(int(candidates.size())))];
}

// Without a player the capacity counts as 0, so b is -1, 0 or 1; the default coefficients then
// give 0, 0 or 21.
int32_t TimedRewardController::GetValueByFormula(const RewardRequirements& reward) {
  ITimedRewardPlayer* player = Player();
  const float capacity = player ? player->GetCargoValue() : 0.0f;
  return TimedRewardAmount(capacity, engine().GetRandom().RangeInclusive(-1, 1), reward);
}

void TimedRewardController::ShowButton() {
  // The remote key's default "{}" lists no reward, and a young player may be allowed none yet: the
  // offer then waits for the next cooldown.
  const RewardRequirements* reward = SelectRandomResource();
  if (!reward) return;
  state = true;
  // The amount is never negative, so the conversion to unsigned cannot wrap. It is drawn once per
  // offer, which keeps the amount shown and the amount paid the same.
  rewardTransaction = Transaction(reward->currencyType, uint64_t(GetValueByFormula(*reward)));
  if (TimedRewardContainer* panel = container.Get()) {
    panel->SetValues(rewardTransaction);
    panel->Show();
  }
}

// Serves both an expired and a paid offer. The cooldown counts from this moment, and the slider is
// left full for the next offer.
void TimedRewardController::HideButton() {
  SetPlayerEnabled(true);
  lastShowTime = engine().Time().Now();
  state = false;
  if (TimedRewardContainer* panel = container.Get()) {
    panel->Hide();
    const float full = float(showTime.TotalSeconds());
    panel->UpdateValueSlider(full, full);
  }
}

void TimedRewardController::ShowAd() {
  // The advert may end after this component is gone (the controller lives for the whole run), so its
  // actions find the component again by id.
  Engine* run = &engine();
  const ComponentId id = Id();
  auto find = [run, id] { return dynamic_cast<TimedRewardController*>(run->GetScene().Resolve(id)); };
  auto command = std::make_shared<AdWatchCommand>(
      AdWatchType::Rewarded,
      [find] {
        if (TimedRewardController* self = find()) self->OnAdSuccess();
      },
      [find](AdWatchError error) {
        if (TimedRewardController* self = find()) self->OnAdFail(error);
      });

  // The volumes must be saved before Mute, since RestoreSound puts back exactly these.
  _musiclValue = float(MusicChangerController::MusicValue(engine()));
  _sundlValue = float(SoundChangerHandler::SoundValue(engine()));
  SetPlayerEnabled(false);
  Mute();
  // The flag and the close subscription are in place before the request, so an answer that arrives
  // inside ShowAd already finds a wait to end.
  _waitingForAd = true;
  // A rewarded video closed before its end reports nothing to the command, which then stays pending;
  // the slime and the sound come back with the close all the same.
  _advertClosed = engine().Service<OutsideServices>().Ads().Callbacks.RewardedVideoClosed.Subscribe([find] {
    if (TimedRewardController* self = find()) self->EndAdWait();
  });

  // A refused request ends the wait at once; if a callback has ended it already, this second call
  // changes nothing.
  if (!AdsController::Of(engine()).ShowAd(command)) EndAdWait();
}

// The payment does not depend on the wait: a success reported after the close event still sets the
// flag, though EndAdWait then returns early.
void TimedRewardController::OnAdSuccess() {
  giveRewardSync = true;
  EndAdWait();
}

void TimedRewardController::OnAdFail(AdWatchError) { EndAdWait(); }

// Several paths lead here for one advert; the first restores the slime and sound, and the later
// ones stop at the flag.
void TimedRewardController::EndAdWait() {
  _advertClosed.Reset();
  // Only the wait this component began is undone: restoring later would overwrite volumes the player
  // has set since.
  if (!_waitingForAd) return;
  _waitingForAd = false;
  SetPlayerEnabled(true);
  RestoreSound();
}

// A pending advert would otherwise leave the volumes at 0, since its callbacks no longer find this
// component.
void TimedRewardController::OnDestroy() {
  _advertClosed.Reset();
  if (_waitingForAd) RestoreSound();
  _waitingForAd = false;
}

// Null when the registry holds no slime controller or one without this interface; callers check
// for it.
ITimedRewardPlayer* TimedRewardController::Player() const {
  return dynamic_cast<ITimedRewardPlayer*>(GameManager::Registry(engine()).SlimePlayerController.Get());
}

void TimedRewardController::SetPlayerEnabled(bool enabled) {
  ITimedRewardPlayer* player = Player();
  if (!player) return;
  if (enabled)
    player->EnablePlayer();
  else
    player->DisablePlayer();
}

void TimedRewardController::Mute() {
  if (MusicChangerController* music = MusicChanger.Get()) music->DisablerSound(0.0f);
  if (SoundChangerHandler* sound = SoundChanger.Get()) sound->DisablerSound(0.0f);
}

// DisablerSound takes the volume to set, so the call that muted with 0 also brings the saved value
// back.
void TimedRewardController::RestoreSound() {
  if (MusicChangerController* music = MusicChanger.Get()) music->DisablerSound(_musiclValue);
  if (SoundChangerHandler* sound = SoundChanger.Get()) sound->DisablerSound(_sundlValue);
}

}  // namespace gloop
