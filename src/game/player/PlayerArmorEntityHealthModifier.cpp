#include "game/player/PlayerArmorEntityHealthModifier.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/player/SlimePlayerController.h"
#include "engine/Handle.h"

namespace gloop {

void PlayerArmorEntityHealthModifier::Init(EntityHealth& parrent) {
  parent = &parrent;
  playerController = RefTo(gameObject().GetComponent<SlimePlayerController>());
  ReadArmor();
  _onArmor.Reset();
  if (SlimePlayerController* player = playerController.Get())
    if (PlayerProperty* armor = player->PlayerData.Armor.Get())
      _onArmor = armor->OnChanged.Subscribe([this] { ReadArmor(); });
}

void PlayerArmorEntityHealthModifier::ReadArmor() {
  if (SlimePlayerController* player = playerController.Get()) armorValue = player->PlayerData.GetArmor();
}

float PlayerArmorEntityHealthModifier::ProcessDamage(float inDamage, GameObject*) {
  // Armour past 100 would turn a hit into a heal above the maximum; it cancels the hit instead.
  float kept = std::max(0.0f, 1.0f - float(armorValue) / 100.0f);
  return inDamage * kept;
}

}  // namespace gloop
