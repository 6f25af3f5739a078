/*
 * Builds the row of step pictures and keeps it in line with the main quest's count. ReimportImages
 * clears and rebuilds both layers and then calls SetCurrentProgress, which lights pictures,
 * updates the text and bar and ends in GetAward. Showing progress can therefore pay the reward,
 * and the state check in GetAward decides whether it does. The foreground pictures are held by
 * reference and looked up in the scene at each use.
 */
#include "game/quests/MainQuestGiverFiller.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestRewardDisplay.h"

namespace gloop {
namespace {

void DestroyChildren(Scene& scene, GameObject* parent) {
  if (!parent) return;
  // Works on a copy of the list, so destroying children cannot disturb the loop.
  std::vector<GameObject*> children = parent->Children();
  for (GameObject* child : children) scene.Destroy(*child);
}

GameObject* MakePicture(Engine& engine, const TemplateRef& from, GameObject* parent) {
  GameObject* picture = from.IsNull() ? nullptr : engine.Instantiate(from, parent);
  // A missing template, or one that yields no object, still gives a plain image, so callers can
  // dereference the result.
  if (!picture) {
    picture = &engine.GetScene().CreateObject("Picture", parent);
    picture->AddComponent<Image>();
  }
  return picture;
}

void SetPictureAlpha(GameObject& picture, float alpha) {
  if (auto* image = picture.GetComponentInChildren<Image>(true)) image->SetAlpha(alpha);
}

}  // namespace

void MainQuestGiverFiller::VisitFields(FieldVisitor& v) {
  v("_mainQuestGiverSO", _mainQuestGiverSO);
  v("_backGroundImageQuestTemplate", _backGroundImageQuestTemplate);
  v("_foreGroundImageQuestTemplate", _foreGroundImageQuestTemplate);
  v("_parentBackGroundImages", _parentBackGroundImages);
  v("_parentForeGroundImages", _parentForeGroundImages);
  v("_questCountSlider", _questCountSlider);
  v("_questCountText", _questCountText);
  v("AwardTemplate", AwardTemplate);
  v("ParentForAward", ParentForAward);
}

void MainQuestGiverFiller::ReimportImages() {
  Engine& run = engine();
  GameObject* backgrounds = _parentBackGroundImages.Get(scene());
  GameObject* foregrounds = _parentForeGroundImages.Get(scene());
  DestroyChildren(scene(), backgrounds);
  DestroyChildren(scene(), foregrounds);
  // Cleared before the early return, so a window without a quest keeps no references to the
  // destroyed pictures.
  _foreground.clear();
  if (!_mainQuestGiverSO) return;
  // A negative aim builds no pictures.
  int pictures = std::max(0, _mainQuestGiverSO->aim);
  if (pictures > kMaxPictures) {
    Log::Warning("Main quest '" + _mainQuestGiverSO->Id() + "' has aim " + std::to_string(pictures) +
                 "; its window shows " + std::to_string(kMaxPictures) + " pictures");
    pictures = kMaxPictures;
  }
  for (int i = 0; i < pictures; ++i) {
    MakePicture(run, _backGroundImageQuestTemplate, backgrounds ? backgrounds : &gameObject());
    GameObject& picture = *MakePicture(run, _foreGroundImageQuestTemplate, foregrounds ? foregrounds : &gameObject());
    SetPictureAlpha(picture, 0.0f);
    _foreground.push_back(ObjectRef{picture.Id()});
  }
  SetCurrentProgress();
}

void MainQuestGiverFiller::SetCurrentProgress() {
  if (!_mainQuestGiverSO) return;
  const BasicQuestSO& quest = *_mainQuestGiverSO.Get();
  // Two limits apply. With amount 7 and aim 5, five pictures light while the text reads 7/5; with
  // amount 120 and aim 150, the loop stops at the 100 pictures that were built.
  int lit = std::clamp(quest.amount, 0, quest.aim);
  for (int i = 0; i < lit && size_t(i) < _foreground.size(); ++i)
    if (GameObject* picture = _foreground[size_t(i)].Get(scene())) SetPictureAlpha(*picture, 1.0f);
  if (Text* count = _questCountText.Get()) count->SetText(std::to_string(quest.amount) + "/" + std::to_string(quest.aim));
  if (Slider* bar = _questCountSlider.Get()) {
    bar->SetMaxValue(float(quest.aim));
    bar->SetValue(float(quest.amount));
  }
  GetAward();
}

void MainQuestGiverFiller::GetAward() {
  if (!_mainQuestGiverSO) return;
  BasicQuestSO& quest = *_mainQuestGiverSO.Get();
  // Each progress refresh comes through here, so the Archival check is what stops a quest in that
  // state from paying again.
  if (quest.amount != quest.aim || quest.state == QuestState::Archival) return;
  Engine& run = engine();
  // The reward is taken before the icons launch, so the payment does not depend on how many icons
  // appear.
  quest.TakeReward();
  GameObject* parent = ParentForAward.Get(scene());
  _launchedIcons = 0;
  for (const Transaction& line : quest.reward)
    _launchedIcons += int(LaunchCurrencyIcons(run, AwardTemplate, parent, line, kAwardIcons).size());
}

std::vector<GameObject*> MainQuestGiverFiller::ForegroundPictures() const {
  std::vector<GameObject*> live;
  for (const ObjectRef& ref : _foreground)
    if (GameObject* picture = ref.Get(scene())) live.push_back(picture);
  return live;
}

}  // namespace gloop
