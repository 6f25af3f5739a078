// One card of the quest list: the quest's picture, name, progress line and reward, and the claim
// button that pays a finished quest after the camera has visited the main quest giver.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/Transaction.h"

namespace gloop {

class BasicQuestSO;
class Button;
class Image;
class Text;

class QuestContentFiller : public Component {
  GLOOP_COMPONENT(QuestContentFiller)
 public:
  Ref<Image> BackGroundImageContent;
  Ref<Image> ImageContent;
  TemplateRef CurrencyTemplate;
  TemplateRef AnimationCurrencyTemplate;
  ObjectRef ParentAnimationCurrency;
  Ref<Text> TextDescription;
  Ref<Text> TextName;
  // Parent of the reward lines; this object when not set.
  ObjectRef PanelPurchased;
  ObjectRef PanelActivateDiactivateUpgrade;
  ObjectRef PanelDiactivateBuyPanel;
  // The claim button.
  Ref<Button> ButtonMainPurchasedUpgrade;
  Ref<Text> TextLvl;
  Ref<Text> TextAwardButton;
  Ref<Image> ForeGroundImageButton;
  LocalizedString _takeAwardTextLocalized;
  LocalizedString _completeTextLocalized;
  // Flying icons per reward line when a claim pays.
  int MaxCurrencyAnimCount = 5;

  void VisitFields(FieldVisitor& v) override;

  // Follows AdvancementEvent from creation.
  void Awake() override;
  void OnDestroy() override;

  // Fills the card for `quest`, shown at `position` among the cards (0 for the first).
  void Init(BasicQuestSO& quest, int position);
  // Refreshes the texts and the claim button.
  void Refresh();
  // When done: the claim button takes taps and its pictures are fully opaque.
  void CompletionCheck();
  // The claim button: only for a finished quest; pays once the camera show ends.
  void TakeReward();
  // The end of the show: pays a quest that is still finished, counts for the scan quests and
  // launches the flying icons.
  void TakeRewardAfterVideo();

  BasicQuestSO* Quest() const { return _basicQuest; }
  bool WaitingForShow() const { return _showEnded.Connected(); }
  // The reward lines shown, in reward order.
  std::vector<GameObject*> RewardDisplays() const;
  // Flying icons launched by the last claim.
  int LaunchedIcons() const { return _launchedIcons; }

 private:
  struct RewardLine {
    ObjectRef display;
    Transaction line;
  };

  BasicQuestSO* _basicQuest = nullptr;
  std::vector<RewardLine> _currencysAwards;
  int _launchedIcons = 0;
  Connection _advancement, _claim, _showEnded;
};

}  // namespace gloop
