/*
 * Fills a quest card and runs its claim in two stages. Init binds the quest, builds the reward
 * lines and connects the button, and later advancement events refresh the texts and open the
 * button once the quest is Done. A tap starts the camera show and waits for its end, or pays
 * directly when no camera is registered. Payment then closes the button and launches icons from
 * the reward lines that Init stored.
 */
#include "game/quests/QuestContentFiller.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/LocalizedStringField.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestCameraShow.h"
#include "game/quests/QuestEvents.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/quests/QuestText.h"

namespace gloop {

void QuestContentFiller::VisitFields(FieldVisitor& v) {
  v("BackGroundImageContent", BackGroundImageContent);
  v("ImageContent", ImageContent);
  v("CurrencyTemplate", CurrencyTemplate);
  v("AnimationCurrencyTemplate", AnimationCurrencyTemplate);
  v("ParentAnimationCurrency", ParentAnimationCurrency);
  v("TextDescription", TextDescription);
  v("TextName", TextName);
  v("PanelPurchased", PanelPurchased);
  v("PanelActivateDiactivateUpgrade", PanelActivateDiactivateUpgrade);
  v("PanelDiactivateBuyPanel", PanelDiactivateBuyPanel);
  v("ButtonMainPurchasedUpgrade", ButtonMainPurchasedUpgrade);
  v("TextLvl", TextLvl);
  v("TextAwardButton", TextAwardButton);
  v("ForeGroundImageButton", ForeGroundImageButton);
  LocalizedStringField take{_takeAwardTextLocalized}, complete{_completeTextLocalized};
  v("_takeAwardTextLocalized", take);
  v("_completeTextLocalized", complete);
  v("MaxCurrencyAnimCount", MaxCurrencyAnimCount);
}

void QuestContentFiller::Awake() {
  _advancement = engine().Service<QuestEvents>().AdvancementEvent.Subscribe([this] { Refresh(); });
}

void QuestContentFiller::OnDestroy() {
  // The handlers capture this card, so none may outlive it. A card destroyed during the show no
  // longer reacts to its end, and that claim does not pay.
  _advancement.Reset();
  _claim.Reset();
  _showEnded.Reset();
}

void QuestContentFiller::Init(BasicQuestSO& quest, int position) {
  Engine& run = engine();
  // Only a pointer is kept, so the quest must outlive the card.
  _basicQuest = &quest;
  // An empty sprite name leaves the picture the card already has.
  if (Image* background = BackGroundImageContent.Get(); background && !quest.BackgroundQuestSprite.empty())
    background->SetSprite(quest.BackgroundQuestSprite);
  if (Image* picture = ImageContent.Get(); picture && !quest.ForegroundQuestSprite.empty())
    picture->SetSprite(quest.ForegroundQuestSprite);
  GameObject* panel = PanelPurchased.Get(scene());
  _currencysAwards.clear();
  for (const Transaction& line : quest.reward)
    if (GameObject* display = CreateCurrencyDisplay(run, CurrencyTemplate, panel ? panel : &gameObject(), line))
      _currencysAwards.push_back({ObjectRef{display->Id()}, line});
  // Positions count from zero but the label from one: position 0 shows 1.
  if (Text* level = TextLvl.Get()) level->SetText(std::to_string(position + 1));
  if (Button* claim = ButtonMainPurchasedUpgrade.Get()) _claim = claim->OnClick.Subscribe([this] { TakeReward(); });
  Refresh();
}

void QuestContentFiller::Refresh() {
  if (!_basicQuest) return;
  Engine& run = engine();
  SetQuestText(run, TextName.Get(), _basicQuest->questName);
  // The description receives amount first and aim second, so its text must use them in that order.
  SetQuestText(run, TextDescription.Get(), _basicQuest->descriptionAbbreviation,
               {std::to_string(_basicQuest->amount), std::to_string(_basicQuest->aim)});
  CompletionCheck();
}

void QuestContentFiller::CompletionCheck() {
  // This only ever opens the button; closing it is left to TakeRewardAfterVideo.
  if (!_basicQuest || _basicQuest->state != QuestState::Done) return;
  if (Button* claim = ButtonMainPurchasedUpgrade.Get()) {
    claim->SetInteractable(true);
    if (auto* image = claim->gameObject().GetComponent<Image>()) image->SetAlpha(1.0f);
  }
  if (Text* label = TextAwardButton.Get()) label->SetAlpha(1.0f);
  if (Image* foreground = ForeGroundImageButton.Get()) foreground->SetAlpha(1.0f);
}

void QuestContentFiller::TakeReward() {
  if (!_basicQuest || _basicQuest->state != QuestState::Done) return;
  IQuestgiverCameraShow* camera = engine().Service<QuestCameraLink>().camera;
  if (!camera) {
    // No camera rig in this run: pay at once, as if the show had ended.
    TakeRewardAfterVideo();
    return;
  }
  // Subscribed before the show is requested, so an end raised during that call is not missed.
  _showEnded = camera->OnEndAnimation().Subscribe([this] { TakeRewardAfterVideo(); });
  camera->ShowQuestgiver();
}

void QuestContentFiller::TakeRewardAfterVideo() {
  // Dropped first, so the end of a later, unrelated show does not start another payment.
  _showEnded.Reset();
  // Checked again because the quest may have left Done, for instance by being claimed elsewhere,
  // while the show ran.
  if (!_basicQuest || _basicQuest->state != QuestState::Done) return;
  Engine& run = engine();
  _basicQuest->TakeReward();
  // Raised after the reward is taken, so listeners meet the quest in its claimed state.
  run.Service<QuestEvents>().ScanCurrentQuestEvent.Raise();
  if (Button* claim = ButtonMainPurchasedUpgrade.Get()) {
    if (!_takeAwardTextLocalized.table.empty() || !_takeAwardTextLocalized.entry.empty())
      SetQuestText(run, TextAwardButton.Get(), _completeTextLocalized);
    claim->SetInteractable(false);
  }
  GameObject* iconParent = ParentAnimationCurrency.Get(scene());
  _launchedIcons = 0;
  for (const RewardLine& reward : _currencysAwards)
    _launchedIcons += int(LaunchCurrencyIcons(run, AnimationCurrencyTemplate, iconParent, reward.line, MaxCurrencyAnimCount).size());
}

std::vector<GameObject*> QuestContentFiller::RewardDisplays() const {
  std::vector<GameObject*> live;
  for (const RewardLine& reward : _currencysAwards)
    if (GameObject* display = reward.display.Get(scene())) live.push_back(display);
  return live;
}

}  // namespace gloop
