/*
 * Shows the player's level and points on a slider and two texts, reading the numbers from the
 * shared experience system. Awake fetches that system and subscribes to it, so it must run before
 * Start and Update, which use the pointer unchecked. Experience events refresh the texts, the
 * slider's range and the back word at once, while Update moves the slider's value toward the
 * current points a little per frame.
 */
#include "game/progression/LevelPlayerHandler.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void LevelPlayerHandler::VisitFields(FieldVisitor& v) {
  v("_sliderLvl", _sliderLvl);
  v("_textExp", _textExp);
  v("_textLvl", _textLvl);
  v("_backWord", _backWord);
  v("_procentEnableBackWord", _procentEnableBackWord);
}

void LevelPlayerHandler::Awake() {
  _experience = &ExperienceSystem(engine());
  _onChangeExp = _experience->OnChangeExp.Subscribe([this] { ChangeExp(); });
  _onLevelUp = _experience->OnLevelUp.Subscribe([this] { UpdateLvl(); });
}

void LevelPlayerHandler::OnDestroy() {
  // Both handlers capture this, so the connections are dropped before the component goes; the
  // experience system belongs to the registry.
  _onChangeExp.Reset();
  _onLevelUp.Reset();
}

void LevelPlayerHandler::Start() {
  if (Slider* bar = _sliderLvl.Get()) {
    // The range first: a value set against the bar's authored range would be cut to it.
    bar->SetMaxValue(float(_experience->ExperienceToLvlUp()));
    bar->SetValue(float(_experience->CurrentExperience()));
  }
  SetText(_textLvl, std::to_string(_experience->Level()));
  ChangeExp();
  UpdateLvl();
}

void LevelPlayerHandler::ChangeExp() {
  SetText(_textExp, FormattedString::GetString(_experience->CurrentExperience()) + " / " +
                        FormattedString::GetString(_experience->ExperienceToLvlUp()));
  Slider* bar = _sliderLvl.Get();
  if (!bar) return;
  bar->SetMaxValue(float(_experience->ExperienceToLvlUp()));
  // An empty range (no price for the next level) counts as an empty bar, not a full one.
  bool full = bar->MaxValue() > 0.0f && bar->Value() / bar->MaxValue() * 100.0f >= float(_procentEnableBackWord);
  ShowObject(scene(), _backWord, full);
}

void LevelPlayerHandler::UpdateLvl() {
  ChangeExp();
  SetText(_textLvl, std::to_string(_experience->Level()));
  if (Slider* bar = _sliderLvl.Get()) bar->SetMaxValue(float(_experience->ExperienceToLvlUp()));
}

void LevelPlayerHandler::Update() {
  Slider* bar = _sliderLvl.Get();
  if (!bar) return;
  // Each frame closes a share of the gap equal to its length in seconds: from 0 toward 10 at 0.1
  // s, the bar reads 1, then 1.9. The clamp to 1 keeps a long frame from overshooting.
  float step = std::clamp(engine().Time().DeltaTime(), 0.0f, 1.0f);
  float value = bar->Value();
  bar->SetValue(value + (float(_experience->CurrentExperience()) - value) * step);
}

}  // namespace gloop
