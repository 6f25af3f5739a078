// The card of one black-market line: capped by the evolution stage, locked below its required
// stage with that stage shown as stars, and counting every bought level toward the next evolution.
#pragma once

#include <vector>

#include "game/progression/ContentFiller.h"

namespace gloop {

class BlackMarketPropertyChild;
class PlayerEvolution;

class BlackMarketContentFiller : public ContentFiller {
  GLOOP_COMPONENT(BlackMarketContentFiller)
 public:
  BlackMarketContentFiller() { _coverAtMaximum = false; }

  // The locked cover and the panel that names the required stage.
  ObjectRef PanelActivateDiactivateUpgrade;
  ObjectRef PanelLvlActivateDiactivateBlackMarket;
  // One per stage; the first RequiredEvoLevel are lit on a locked card.
  std::vector<ObjectRef> StarsUpgrade;
  // Behind the buy button; hidden with it at the cap.
  Ref<Image> BackImageMainPurchased;

  void VisitFields(FieldVisitor& v) override;

  // Below the line's required stage: the cover, the stage panel and its stars, and no buying.
  void SetLocked(int32_t requiredStage);
  void SetOpen();
  // Every level bought on this card counts toward the evolution; the rebuild takes it back.
  void CountTowardEvolution(PlayerEvolution& evolution);
  // The card is being replaced: it stops reacting to anything before it goes.
  void Retire();
  // The maximum state once the line reaches its cap.
  void SetMaxLvl();

  BlackMarketPropertyChild* BlackMarketLine() const;

  void OnDestroy() override { Retire(); }

 protected:
  bool AtMaximum() const override;
  void FillValueTexts() override;
  void ShowMaximum(bool atMaximum) override;

 private:
  void ShowStars(int32_t lit);

  Connection _countsTowardEvolution;
};

}  // namespace gloop
