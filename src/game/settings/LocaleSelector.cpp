/*
 * Keeps the stored language index, the drop-down and the localizer in agreement. Awake subscribes
 * to the drop-down; Start takes the index from the store, or on a first run from the device's
 * language, and sends it through ChangeLocale just like a user's choice. SetLocale then applies
 * it, and only on success stores it and raises the event on which texts refresh.
 */
#include "game/settings/LocaleSelector.h"

#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/localization/Locale.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Dropdown.h"
#include "game/settings/SettingsState.h"

namespace gloop {

void LocaleSelector::VisitFields(FieldVisitor& v) {
  v("dropdown", dropdown);
}

Event<>& LocaleSelector::ChangeLanguageHandler(Engine& engine) {
  return engine.Service<SettingsState>().ChangeLanguageHandler;
}

void LocaleSelector::Awake() {
  Dropdown* list = dropdown.Get();
  if (!list) return;
  // A drop-down authored without entries lists the shipped languages in their saved order.
  if (list->Options().empty())
    for (const Locale& locale : engine().Localization().Locales()) list->AddOption(std::string(locale.displayName));
  _dropdownChanged = list->OnValueChanged.Subscribe([this](int index) { ChangeLocale(index); });
}

void LocaleSelector::Start() {
  KeyValueStore& store = engine().Store();
  if (!store.HasKey(kLocaleKey)) {
    SettingsState& settings = engine().Service<SettingsState>();
    std::string language = settings.DeviceLanguage ? *settings.DeviceLanguage : SystemLanguage();
    store.SetInt(kLocaleKey, LocaleIndexForSystemLanguage(language));
  }
  int index = store.GetInt(kLocaleKey, 0);
  if (index < 0 || index >= kLocaleCount) {
    // Only a damaged store gets here: the drop-down and the first run write 0 to 2.
    Log::Warning("Stored language " + std::to_string(index) + " under " + KeyForLog(kLocaleKey) +
                 " names no shipped language; English is used");
    index = 0;
  }
  // Set without notifying, so the change is started once, by the call below, and not also through
  // the handler subscribed in Awake.
  if (Dropdown* list = dropdown.Get()) list->SetValueWithoutNotify(index);
  ChangeLocale(index);
}

void LocaleSelector::ChangeLocale(int index) {
  // A choice made while a change is running is dropped, not queued.
  if (active) return;
  StartRoutine(SetLocale(index));
}

Routine LocaleSelector::SetLocale(int index) {
  active = true;
  Localizer& localizer = engine().Localization();
  // This wait can suspend the routine; active stays true meanwhile, which is what makes
  // ChangeLocale turn a second change away.
  if (!localizer.IsInitialized()) co_await WaitUntil([&localizer] { return localizer.IsInitialized(); });
  if (localizer.SetSelectedLocale(index)) {
    engine().Store().SetInt(kLocaleKey, index);
    engine().Service<SettingsState>().ChangeLanguageHandler.Raise();
  }
  active = false;
}

}  // namespace gloop
