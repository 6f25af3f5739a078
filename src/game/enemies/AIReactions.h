// The four reactions to the player in sight: chase and attack, flee, freeze, or ignore.
#pragma once

#include "engine/Component.h"
#include "game/enemies/IAIReactionToPlayer.h"

namespace gloop {

// Shared by the four: keeps the controller on the same object.
class AIReactionBase : public Component, public IAIReactionToPlayer {
 public:
  void Init(AIController& parrent) override { _parrent = &parrent; }

 protected:
  AIController* _parrent = nullptr;
};

// Attacks while the player is in sight; walks again once it left.
class ChasePlayerAIReaction : public AIReactionBase {
  GLOOP_COMPONENT(ChasePlayerAIReaction)
 public:
  void Move() override;
  Owned<AIState> GetState() override;
  EntityStateEnum GetStateKind() const override { return EntityStateEnum::Attack; }
};

// Flees until 15 units away.
class RunAIMovementReaction : public AIReactionBase {
  GLOOP_COMPONENT(RunAIMovementReaction)
 public:
  void Move() override;
  Owned<AIState> GetState() override;
  EntityStateEnum GetStateKind() const override { return EntityStateEnum::Run; }
};

// Stands idle while the player is in sight.
class FreezeAIMovement : public AIReactionBase {
  GLOOP_COMPONENT(FreezeAIMovement)
 public:
  void Move() override;
  Owned<AIState> GetState() override;
  EntityStateEnum GetStateKind() const override { return EntityStateEnum::Freeze; }
};

// Re-enters a fresh walk on every tick the player is in sight, so it stands still; patrols otherwise.
class IgnoringAIMovement : public AIReactionBase {
  GLOOP_COMPONENT(IgnoringAIMovement)
 public:
  void Move() override {}
  Owned<AIState> GetState() override;
  EntityStateEnum GetStateKind() const override { return EntityStateEnum::Walk; }
};

}  // namespace gloop
