/*
 * Picks a random stone or plant template from designer-filled lists; both getters share one draw,
 * which first rolls whether there is a prop at all and then which one.
 */
#include "game/player/procedural/ProceduralPropLibrary.h"

#include "engine/Random.h"

namespace gloop {
namespace {

const TemplateRef* Draw(Random& random, float chance, const std::vector<TemplateRef>& list) {
  if (list.empty()) return nullptr;
  int roll = random.RangeInclusive(0, 100);
  // A chance of 0.1 gives a limit of 10, so rolls 0 to 10 pass and 11 to 100 draw nothing.
  if (chance * 100.0f < float(roll)) return nullptr;
  return &list[size_t(random.RangeInclusive(0, int(list.size()) - 1))];
}

}  // namespace

void ProceduralPropLibrary::VisitFields(FieldVisitor& v) {
  v("stoneChance", stoneChance, InRange(0, 1));
  v("stones", stones);
  v("floraChance", floraChance, InRange(0, 1));
  v("flora", flora);
}

const TemplateRef* ProceduralPropLibrary::GetRandomStone(Random& random) const { return Draw(random, stoneChance, stones); }

const TemplateRef* ProceduralPropLibrary::GetRandomFlora(Random& random) const { return Draw(random, floraChance, flora); }

}  // namespace gloop
