// Makes the audio component types known to data files by their registered names.
#pragma once

namespace gloop {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace gloop
