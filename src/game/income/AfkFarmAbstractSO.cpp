/*
 * Ties the data names of the settings shared by both farm kinds to their fields. Each derived kind
 * calls this VisitFields first and then visits its own tables or formulas.
 */
#include "game/income/AfkFarmAbstractSO.h"

#include "game/settings/Localization.h"

namespace gloop {

void AfkFarmAbstractSO::VisitFields(FieldVisitor& v) {
  v("MaxLevel", MaxLevel, InRange(1, 1e6));
  v("Key", Key);
  v("CollectedCurrencyPrefKey", CollectedCurrencyPrefKey);
  v("StoreKeyForTicks", StoreKeyForTicks);
  v("StoreKeyForMaxAmount", StoreKeyForMaxAmount);
  v("StoreKeyForValueTick", StoreKeyForValueTick);
  v("StoreKeyForValueAmount", StoreKeyForValueAmount);
  v("PassiveIncomeIcon", PassiveIncomeIcon);
  v("MaxAmountUpgradeIcon", MaxAmountUpgradeIcon);
  v("TickUpgradeIcon", TickUpgradeIcon);
  // The four texts are visited through LocalizedStringFields wrappers, named locals that live
  // until the visits below are done.
  LocalizedStringFields nameTicks{LocalizedNameForTicks}, descriptionTicks{LocalizedDescriptionForTicks};
  LocalizedStringFields nameAmount{LocalizedNameForMaxAmount}, descriptionAmount{LocalizedDescriptionForMaxAmount};
  v("LocalizedNameForTicks", nameTicks);
  v("LocalizedDescriptionForTicks", descriptionTicks);
  v("LocalizedNameForMaxAmount", nameAmount);
  v("LocalizedDescriptionForMaxAmount", descriptionAmount);
  v("IncomeType", IncomeType);
}

}  // namespace gloop
