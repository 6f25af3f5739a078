// What the timed reward needs of the slime: its cargo capacity for the amount, and holding it still
// while an advert plays.
#pragma once

namespace gloop {

// The slime's controller implements it (DisablePlayer, EnablePlayer and its properties' cargo value);
// the timed reward finds it through the game registry's SlimePlayerController.
class ITimedRewardPlayer {
 public:
  virtual ~ITimedRewardPlayer() = default;
  virtual void DisablePlayer() = 0;
  virtual void EnablePlayer() = 0;
  // The maximum load of the slime's cargo (its Cargo player property).
  virtual float GetCargoValue() const = 0;
};

}  // namespace gloop
