// Where a tentacle aims on its prey: the body markers an enemy template carries.
#pragma once

#include <glm/vec3.hpp>

namespace gloop {

class AIController;
class Transform;

// The body centre the tentacle grabs; the enemy's own position when the template has no marker.
glm::vec3 TargetBodyCenter(const AIController& prey);
// The marker itself, null when it is not set or gone.
Transform* TargetCenterPoint(const AIController& prey);
Transform* TargetFeetPoint(const AIController& prey);

}  // namespace gloop
