/*
 * Matches a container's children to a list of resources by position, reusing children, adding
 * missing ones and hiding the surplus. The base class does the matching; its subclasses decide
 * through ShowItem and MakeBareItem whether an item is a picture or a number.
 */
#include "game/ui/UpdateResourceEnemyPanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/quests/QuestRewardDisplay.h"

namespace gloop {

void UpdateResourceEnemyPanel::UpdateResourcePanel(const std::vector<Transaction>& resources) {
  GameObject* container = ResourcePanel.Get(scene());
  // When the panel itself serves as container, all its children count as items and can be
  // overwritten or hidden.
  if (!container) container = &gameObject();
  for (size_t i = 0; i < resources.size(); ++i) {
    // Child i shows entry i. With one child and three entries, children 1 and 2 are made; a later
    // list of one entry hides those two again.
    GameObject* item = i < container->Children().size() ? container->Children()[i] : nullptr;
    if (!item) {
      if (!ItemResourceTemplate.IsNull()) item = engine().Instantiate(ItemResourceTemplate, container);
      // The copy carries the first entry's content until ShowItem overwrites it below.
      if (!item && !container->Children().empty()) item = engine().Instantiate(*container->Children().front(), container);
      if (!item) {
        item = &scene().CreateObject("Item", container);
        item->AddComponent<RectTransform>();
        // Normally reached for the first entry alone, as later ones can copy the item made here.
        MakeBareItem(*item);
      }
    }
    // A reused child may have been hidden by an earlier, shorter list.
    item->SetActive(true);
    ShowItem(*item, resources[i]);
  }
  for (size_t i = resources.size(); i < container->Children().size(); ++i) container->Children()[i]->SetActive(false);
}

std::vector<GameObject*> UpdateResourceEnemyPanel::ShownItems() const {
  std::vector<GameObject*> shown;
  GameObject* container = ResourcePanel.Get(scene());
  if (!container) container = &gameObject();
  // Must fall back to the same container as UpdateResourcePanel, or it would list other objects.
  for (GameObject* item : container->Children())
    if (item->ActiveSelf()) shown.push_back(item);
  return shown;
}

void UpdateResourceImageEnemyPanel::ShowItem(GameObject& item, const Transaction& line) {
  if (auto* image = item.GetComponentInChildren<Image>(true)) image->SetSprite(CurrencyIconSprite(engine(), line.Type));
}

void UpdateResourceImageEnemyPanel::MakeBareItem(GameObject& item) { item.AddComponent<Image>(); }

void UpdateResourceTextEnemyPanel::ShowItem(GameObject& item, const Transaction& line) {
  if (auto* text = item.GetComponentInChildren<Text>(true)) text->SetText(FormattedString::GetString(line.Value));
}

void UpdateResourceTextEnemyPanel::MakeBareItem(GameObject& item) { item.AddComponent<Text>(); }

}  // namespace gloop
