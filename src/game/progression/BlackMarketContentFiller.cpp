/*
 * Adapts the base card to a line that has two limits, its own maximum and the cap in MaxLevel. The
 * base class drives the flow: its UpdateTexts calls the AtMaximum, FillValueTexts and ShowMaximum
 * overrides here. The list that builds the card calls Init first, then locks or opens it, and
 * retires it before replacing it.
 */
#include "game/progression/BlackMarketContentFiller.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/PlayerEvolution.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void BlackMarketContentFiller::VisitFields(FieldVisitor& v) {
  ContentFiller::VisitFields(v);
  v("PanelActivateDiactivateUpgrade", PanelActivateDiactivateUpgrade);
  v("PanelLvlActivateDiactivateBlackMarket", PanelLvlActivateDiactivateBlackMarket);
  v("StarsUpgrade", StarsUpgrade);
  v("BackImageMainPurchased", BackImageMainPurchased);
}

// Null when no line is set or when the line is of another type; AtMaximum then falls back to the
// base test.
BlackMarketPropertyChild* BlackMarketContentFiller::BlackMarketLine() const {
  return dynamic_cast<BlackMarketPropertyChild*>(_property);
}

bool BlackMarketContentFiller::AtMaximum() const {
  const BlackMarketPropertyChild* line = BlackMarketLine();
  if (!line) return ContentFiller::AtMaximum();
  // The line's own maximum counts too: below the stage's cap but at it, a press would pay for a
  // level the line refuses.
  return line->GetLevel() >= line->MaxLevel || line->IsAtMaximum();
}

void BlackMarketContentFiller::FillValueTexts() {
  TypeOfValue type = _property->valueType;
  // The line's own bonus and next bonus, not the property's value, and the level counted from 0.
  _levelText = _maxState ? "Max" : std::to_string(_property->GetLevelForUI());
  // The flag makes no difference for a black-market line, whose UIValue ignores it and returns the
  // line's own value.
  _currentText = FormatStatValue(_property->UIValue(false), type);
  _nextText = FormatStatValue(_property->FutureAdditive(), type);
}

// Unlike the base version this leaves the buy cover alone, in keeping with _coverAtMaximum being
// false for this card.
void BlackMarketContentFiller::ShowMaximum(bool atMaximum) {
  ShowObjectOf(ButtonMainPurchasedUpgrade.Get(), !atMaximum);
  ShowObjectOf(BackImageMainPurchased.Get(), !atMaximum);
  ShowObject(scene(), PanelPurchased, !atMaximum);
}

// Forces nothing: it tests the line again. UpdateTexts goes first because it refreshes _maxState,
// which UpgradeConfirmation reads.
void BlackMarketContentFiller::SetMaxLvl() {
  UpdateTexts();
  UpgradeConfirmation();
}

void BlackMarketContentFiller::ShowStars(int32_t lit) {
  // With lit at 2, stars 0 and 1 are shown and the rest hidden; 0 hides them all.
  for (size_t i = 0; i < StarsUpgrade.size(); ++i) ShowObject(scene(), StarsUpgrade[i], int64_t(i) < int64_t(lit));
}

void BlackMarketContentFiller::SetLocked(int32_t requiredStage) {
  ShowObject(scene(), PanelActivateDiactivateUpgrade, true);
  ShowObject(scene(), PanelLvlActivateDiactivateBlackMarket, true);
  SetCanOpen(false);
  ShowStars(requiredStage);
}

void BlackMarketContentFiller::SetOpen() {
  ShowObject(scene(), PanelActivateDiactivateUpgrade, false);
  ShowObject(scene(), PanelLvlActivateDiactivateBlackMarket, false);
  ShowStars(0);
  // Opening also runs the buy test, so the button is right at once.
  SetCanOpen(true);
}

// The callback keeps a reference to the evolution, which must therefore outlive the subscription;
// Retire ends it.
void BlackMarketContentFiller::CountTowardEvolution(PlayerEvolution& evolution) {
  if (!_property) return;
  Engine* run = &engine();
  _countsTowardEvolution = _property->OnValueChanged.Subscribe([run, &evolution] { evolution.IncrementUpgrade(*run); });
}

void BlackMarketContentFiller::Retire() {
  _countsTowardEvolution.Reset();
  Disconnect();
}

}  // namespace gloop
