/*
 * Makes the settings components known to the engine's component registry, after giving the audio
 * service its clips and mixer setup. A newly added component needs its own Register line here.
 * SettingsSwitch has none because it is abstract: only classes that implement Switch, such as
 * FPSHandler, can be created.
 */
#include "game/settings/SettingsTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/settings/AudioHandler.h"
#include "game/settings/FPSHandler.h"
#include "game/settings/GameSounds.h"
#include "game/settings/LanguageHandler.h"
#include "game/settings/LocaleSelector.h"
#include "game/settings/Localization.h"
#include "game/settings/MusicChangerController.h"
#include "game/settings/SettingsMenuHandler.h"
#include "game/settings/SoundChangerHandler.h"
#include "game/settings/VibrationHandler.h"
#include "game/widgets/SoundsControllerUI.h"

namespace gloop {

void RegisterSettingsTypes(Engine& engine) {
  InstallGameSounds(engine);
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<MusicChangerController>();
  types.Register<SoundChangerHandler>();
  types.Register<VibrationHandler>();
  types.Register<FPSHandler>();
  types.Register<LocaleSelector>();
  types.Register<LanguageHandler>();
  types.Register<Localization>();
  types.Register<SoundsControllerUI>();
  types.Register<AudioHandler>();
  types.Register<SettingsMenuHandler>();
}

}  // namespace gloop
