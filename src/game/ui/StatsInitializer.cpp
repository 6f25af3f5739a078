/*
 * Turns the property list into rows. Initialize destroys the previous rows and makes new ones,
 * each tied to its property by StatsContentFiller::Init; UpdateValues then rewrites the numbers
 * without rebuilding anything.
 */
#include "game/ui/StatsInitializer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/progression/PlayerProperty.h"
#include "game/ui/StatsContentFiller.h"

namespace gloop {

void StatsInitializer::VisitFields(FieldVisitor& v) {
  v("ParentContent", ParentContent);
  v("StatsRowTemplate", StatsRowTemplate);
  v("_playerProperty", _playerProperty);
}

void StatsInitializer::Initialize() {
  Scene& s = scene();
  // Going through ids skips a row that has already been destroyed elsewhere.
  for (ObjectId id : _rowObjects)
    if (GameObject* row = s.Resolve(id)) s.Destroy(*row);
  _rowObjects.clear();
  _rows.clear();
  GameObject* parent = ParentContent.Get(s);
  if (!parent) parent = &gameObject();
  for (const AssetRef<PlayerProperty>& ref : _playerProperty) {
    PlayerProperty* property = ref.Get();
    // An empty entry gives no row, so row indices can fall behind list indices.
    if (!property) continue;
    GameObject* row = StatsRowTemplate.IsNull() ? nullptr : engine().Instantiate(StatsRowTemplate, parent);
    // Without a usable template the row is a plain object, and the filler is added below.
    if (!row) row = &s.CreateObject("Stat " + property->Name, parent);
    auto* filler = row->GetComponent<StatsContentFiller>();
    if (!filler) filler = row->AddComponent<StatsContentFiller>();
    row->SetName("Stat " + property->Name);
    filler->Init(*property);
    _rows.push_back(filler);
    _rowObjects.push_back(row->Id());
  }
}

void StatsInitializer::UpdateValues() {
  for (StatsContentFiller* row : _rows) row->UpdateValue();
}

}  // namespace gloop
