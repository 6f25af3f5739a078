/*
 * Always gives the engine's OutsideServices a curl HTTP client, and a haptics device only when
 * rumble is asked for and a controller that can do it is found.
 */
#include "platform/desktop/DesktopServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/EvdevRumble.h"
#include "services/OutsideServices.h"

namespace gloop {

void InstallDesktopServices(Engine& engine, bool rumble) {
  OutsideServices& services = engine.Service<OutsideServices>();
  services.SetHttp(MakeOwned<CurlHttpClient>());
  if (!rumble) return;
  if (auto controller = EvdevRumble::FindController()) {
    Log::Info("Haptics: rumble on the controller at " + controller->Path());
    services.GetHaptics().SetDevice(std::move(controller));
  }
}

}  // namespace gloop
