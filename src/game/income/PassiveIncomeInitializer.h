// Builds the passive income window's content for one farm: its two upgrade cards and its panel.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class PassiveIncomeBackend;
class PassiveIncomeContentFiller;
class PassiveIncomePanelHandler;

class PassiveIncomeInitializer : public Component {
  GLOOP_COMPONENT(PassiveIncomeInitializer)
 public:
  // Replaces the cards made before with a rate card and a capacity card, then sets up the panel.
  // A farm without a level-0 price cannot say which resource its cards are bought with: no cards.
  void Initialize(PassiveIncomeBackend& backend);

  // The live cards, rate card first.
  std::vector<PassiveIncomeContentFiller*> Cards() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  TemplateRef _cardTemplate;
  ObjectRef _cardsParent;
  Ref<PassiveIncomePanelHandler> _panelHandler;
  std::vector<ComponentId> _cards;
};

}  // namespace gloop
