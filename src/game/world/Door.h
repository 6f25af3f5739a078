// A level door: closed until the player reaches its level, then open for good and remembered.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/localization/LocalizedString.h"

namespace gloop {

class Animator;

class Door : public Component {
  GLOOP_COMPONENT(Door)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The level-up show reached this door: the location is announced and sent to analytics, then opened.
  void Open();
  // Remembered, unblocked, its panel hidden. No announcement.
  void OpenDoor();
  bool GetIsClosed() const { return _isClosed; }
  void SetDoorOpenStoreKey(bool open);
  const std::string& StoreKey() const { return _storeRoomKey; }

  // Negative: always open.
  int32_t lvl = 0;
  int32_t keyRoom = 0;
  LocalizedString _description, _descriptionLvl;
  // The panel shown while the slime stands at the closed door.
  ObjectRef _defaultUiPanel;
  Ref<Animator> animator;

 private:
  int32_t PlayerLevel() const;
  void EnableAnimator();
  void ShowPanel(bool shown);

  bool _isClosed = true;
  std::string _storeRoomKey;
  ObjectRef _vendor, _room;  // authored, not read
};

}  // namespace gloop
