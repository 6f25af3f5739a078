// The main quest window's content: one picture per step of the main quest, lit as it advances, a
// count and a bar; the reward is claimed by itself once the count reaches the aim.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class BasicQuestSO;
class Slider;
class Text;

class MainQuestGiverFiller : public Component {
  GLOOP_COMPONENT(MainQuestGiverFiller)
 public:
  // More pictures than this is a content error; the row stops there.
  static constexpr int kMaxPictures = 100;
  // Flying icons per reward line of the automatic claim.
  static constexpr int kAwardIcons = 5;

  AssetRef<BasicQuestSO> _mainQuestGiverSO;
  TemplateRef _backGroundImageQuestTemplate;
  TemplateRef _foreGroundImageQuestTemplate;
  ObjectRef _parentBackGroundImages;
  ObjectRef _parentForeGroundImages;
  Ref<Slider> _questCountSlider;
  Ref<Text> _questCountText;
  TemplateRef AwardTemplate;
  ObjectRef ParentForAward;

  void VisitFields(FieldVisitor& v) override;

  // Rebuilds `aim` background and `aim` foreground pictures (the foreground ones transparent), then
  // shows the progress.
  void ReimportImages();
  // Lights the first `amount` foreground pictures, shows "amount/aim" and the bar, then GetAward.
  void SetCurrentProgress();
  // At the aim exactly, and not yet claimed: pays the reward with flying icons.
  void GetAward();

  // The foreground pictures of the last build, in order.
  std::vector<GameObject*> ForegroundPictures() const;
  int LaunchedIcons() const { return _launchedIcons; }

 private:
  std::vector<ObjectRef> _foreground;
  int _launchedIcons = 0;
};

}  // namespace gloop
