// The timed advert offer: every minute the HUD shows a random resource for a short while, and watching
// a rewarded video for it pays it into the inventory.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/ads/AdWatchType.h"
#include "game/ads/rewards/RewardRequirements.h"
#include "game/core/Transaction.h"

namespace gloop {

class ITimedRewardPlayer;
class MusicChangerController;
class SoundChangerHandler;
class TimedRewardContainer;
class UIAdTreasure;

class TimedRewardController : public Component {
  GLOOP_COMPONENT(TimedRewardController)
 public:
  // Read from the remote "TimedRewards" document when the scene starts.
  std::vector<RewardRequirements> rewardsRequirements;
  Ref<TimedRewardContainer> container;
  Ref<UIAdTreasure> adTreasureUI;
  // True while the offer is on the HUD.
  bool state = false;
  // Set by a watched advert; the reward is paid on the next frame, on the game's own loop.
  bool giveRewardSync = false;
  // Start of the current phase, on the local wall clock.
  DateTime lastShowTime;
  TimeSpan cooldown = TimeSpan::FromSeconds(60.0);
  TimeSpan showTime = TimeSpan::FromSeconds(15.0);
  // The settings' volume controls, muted while an advert plays.
  Ref<SoundChangerHandler> SoundChanger;
  Ref<MusicChangerController> MusicChanger;
  Transaction rewardTransaction;
  // The music and sound settings (percent) from before the advert.
  float _musiclValue = 0.0f;
  float _sundlValue = 0.0f;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Start the shown and the hidden phase. With no reward allowed at the player's level no offer is
  // shown and the hidden phase simply starts again.
  void ShowButton();
  void HideButton();
  // Asks for a rewarded video; the slime is held and the sound muted until the advert ends.
  void ShowAd();
  void OnAdSuccess();
  void OnAdFail(AdWatchError error);

  // The amount for the slime's cargo capacity, nudged by a random -1, 0 or 1.
  int32_t GetValueByFormula(const RewardRequirements& reward);
  // Uniformly among the rewards allowed at the player's level; null when there is none.
  const RewardRequirements* SelectRandomResource();

 private:
  ITimedRewardPlayer* Player() const;
  void SetPlayerEnabled(bool enabled);
  void Mute();
  void RestoreSound();
  // Ends the wait for the advert: the slime moves again and the sound comes back.
  void EndAdWait();

  bool _waitingForAd = false;
  Connection _advertClosed;
};

}  // namespace gloop
