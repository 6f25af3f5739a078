// What each AI state reports, and the designers' classification of enemies (no behaviour reads it).
#pragma once

#include <cstdint>

namespace gloop {

enum class EntityStateEnum : int32_t { Idle = 0, Walk = 1, Run = 2, Fall = 3, Freeze = 4, Attack = 5, Spawn = 6 };

enum class EnemyType : int32_t { Scientist = 0, FootballMan = 1 };

enum class EnemyTypes : int32_t { Flying = 0, Attacking = 1, Escaping = 2, Ignoring = 3 };

}  // namespace gloop
