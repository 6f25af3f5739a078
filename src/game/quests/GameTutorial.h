// The first minutes' guide on the HUD: hides most buttons, points the compass at the tutorial zone
// until the first level-up, then hints at the upgrade button once the cargo is unloaded, and keeps
// the quest button hidden until a quest first advances. Its progress lives in settings-store keys.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Handle.h"
#include "game/quests/TutorialGuide.h"

namespace gloop {

class Button;
class Image;
class Text;

class GameTutorial : public TutorialGuide {
  GLOOP_COMPONENT(GameTutorial)
 public:
  static constexpr std::string_view SecondEnterGame = "SecondEnterGame";
  static constexpr std::string_view TutorialKill = "TutorialKill";
  static constexpr std::string_view TutorialUpgrade = "TutorialUpgrade";
  static constexpr std::string_view TutorialLast = "TutorialLast";
  static constexpr std::string_view TutorialQuest = "TutorialQuest";

  // The compass's visible parts.
  std::vector<Ref<Image>> images;
  Ref<Text> text;
  ObjectRef ugradeButton;
  ObjectRef shopButton;
  ObjectRef questButton;
  // HUD buttons hidden while the tutorial runs.
  std::vector<ObjectRef> listButtons;

  void VisitFields(FieldVisitor& v) override;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tap on the tutorial element: only once the upgrade step has begun.
  void OnPointerClick() override;

 private:
  bool Has(std::string_view key) const;
  void Store(std::string_view key);
  void SetCompassAlpha(float alpha);
  void SetShown(const ObjectRef& object, bool shown);
  void BeginKillStep();
  void EndKillStep();
  void UpgradeStep();
  void GiveButtonsBack();
  void QuestStep();
  // Ends the tutorial; a quest step still waiting stays, so the quest button comes in a later run too.
  void RemoveTutorial();

  Connection _questStep, _showCompass, _endKillStep, _hideCompass, _upgradeStep, _giveBack;
  bool _removed = false;
};

}  // namespace gloop
