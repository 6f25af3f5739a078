// The slime's armour in its health chain: a hit loses the armour's percentage, heals pass untouched.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/health/IEntityHealthModifier.h"

namespace gloop {

class SlimePlayerController;

class PlayerArmorEntityHealthModifier : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(PlayerArmorEntityHealthModifier)
 public:
  void Init(EntityHealth& parrent) override;
  float ProcessDamage(float inDamage, GameObject* sender) override;
  float ProcessHeal(float healAmount) override { return healAmount; }
  void OnDestroy() override { _onArmor.Reset(); }

  int32_t armorValue = 0;

 private:
  void ReadArmor();
  EntityHealth* parent = nullptr;
  Ref<SlimePlayerController> playerController;
  Connection _onArmor;
};

}  // namespace gloop
