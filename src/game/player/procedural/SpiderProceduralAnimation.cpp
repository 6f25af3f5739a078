/*
 * Moves the foot targets of a many-legged body on the physics step. Start records where each foot
 * rests relative to the body; until it has run there are no legs and FixedUpdate does nothing.
 * FixedUpdate then smooths the body's motion, finds the foot furthest behind its rest point, holds
 * the others in place and starts a step toward ground found by a ray. A step spreads over several
 * physics steps, and legMoving[0] blocks a second one until it lands.
 */
#include "game/player/procedural/SpiderProceduralAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsScene.h"

namespace gloop {
namespace {

// A smoothed displacement shorter than this (metres per physics step) is noise of a body at rest.
constexpr float kRestVelocity = 2.5e-5f;
constexpr float kPi = 3.14159265358979f;

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  float n2 = glm::dot(normal, normal);
  // Dividing by the squared length means the normal need not be of unit length; a normal near zero
  // leaves v unchanged instead of dividing by zero.
  return n2 < 1e-12f ? v : v - normal * (glm::dot(v, normal) / n2);
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void SpiderProceduralAnimation::VisitFields(FieldVisitor& v) {
  v("legTargets", legTargets);
  v("stepSize", stepSize);
  v("smoothness", smoothness);
  v("stepHeight", stepHeight);
  v("bodyOrientation", bodyOrientation);
  v("raycastRange", raycastRange);
  v("velocityMultiplier", velocityMultiplier);
}

GameObject* SpiderProceduralAnimation::Target(int leg) const {
  // legTargets can differ in size from the count taken in Start, so the index is checked on each
  // lookup and callers must expect null.
  return leg >= 0 && size_t(leg) < legTargets.size() ? legTargets[size_t(leg)].Get(scene()) : nullptr;
}

void SpiderProceduralAnimation::SetTarget(int leg, const glm::vec3& position) {
  if (GameObject* target = Target(leg)) target->transform().SetPosition(position);
}

void SpiderProceduralAnimation::Start() {
  Transform& body = transform();
  lastBodyUp = body.Up();
  nbLegs = int32_t(legTargets.size());
  defaultLegPositions.assign(legTargets.size(), glm::vec3(0.0f));
  lastLegPositions.assign(legTargets.size(), glm::vec3(0.0f));
  legMoving.assign(legTargets.size(), false);
  for (int i = 0; i < nbLegs; ++i)
    if (GameObject* target = Target(i)) {
      // The rest point in the body's own space, also for a target the rig keeps outside the body.
      defaultLegPositions[size_t(i)] = body.InverseTransformPoint(target->transform().Position());
      lastLegPositions[size_t(i)] = target->transform().Position();
    }
  lastBodyPos = body.Position();
}

SpiderProceduralAnimation::Ground SpiderProceduralAnimation::GroundPoint(const glm::vec3& point, const glm::vec3& up) const {
  glm::vec3 down = -NormalizedOrZero(up);
  if (down == glm::vec3(0.0f) || !(raycastRange > 0.0f)) return {point, glm::vec3(0.0f)};
  // The ray starts raycastRange above the point and runs twice that far, so with a range of 1 it
  // finds ground from 1 above to 1 below.
  auto hit = engine().Physics().Raycast(point - down * raycastRange, down, 2.0f * raycastRange);
  if (!hit) return {point, glm::vec3(0.0f)};
  return {hit->hit.point, hit->hit.normal};
}

void SpiderProceduralAnimation::FixedUpdate() {
  if (nbLegs <= 0 || legMoving.empty()) return;
  // A step begun on an earlier physics step moves on after this step's choice, as a routine waiting
  // for the physics step would.
  bool stepUnderWay = legMoving[0];
  Transform& body = transform();
  glm::vec3 position = body.Position();
  glm::vec3 up = body.Up();
  float smooth = float(smoothness);

  // A running average of displacement per physics step, not per second. With smoothness 1, a last
  // value of 0 and a move of 0.02 give 0.01; the same move again gives 0.015.
  glm::vec3 v = (position - lastBodyPos + lastVelocity * smooth) / (smooth + 1.0f);
  if (glm::length(v) < kRestVelocity)
    v = lastVelocity;
  else
    lastVelocity = v;
  velocity = v;

  int chosen = -1;
  float bar = stepSize;
  glm::vec3 chosenDesired(0.0f);
  for (int i = 0; i < nbLegs; ++i) {
    glm::vec3 desired = body.TransformPoint(defaultLegPositions[size_t(i)]);
    // The rest point is pushed ahead by the motion, so feet step early: 0.02 per step times 15
    // looks 0.3 ahead. Projecting on the plane across `up` keeps height differences from
    // triggering a step.
    float lag = glm::length(ProjectOnPlane(desired + v * velocityMultiplier - lastLegPositions[size_t(i)], up));
    // The bar starts at stepSize and rises to each new maximum, so the worst foot wins and equal
    // lags go to the lower index.
    if (lag > bar) {
      chosen = i;
      bar = lag;
      chosenDesired = desired;
    }
  }

  // Writing the stored world position again keeps a planted foot still even if its target moves
  // with the body. A foot in mid-step may be put back here too; AdvanceStep, called last, returns
  // it to its arc.
  for (int i = 0; i < nbLegs; ++i)
    if (i != chosen) SetTarget(i, lastLegPositions[size_t(i)]);

  if (chosen >= 0 && !legMoving[0]) {
    float k = std::clamp(glm::length(v) * velocityMultiplier, 0.0f, 1.5f);
    GameObject* target = Target(chosen);
    glm::vec3 current = target ? target->transform().Position() : lastLegPositions[size_t(chosen)];
    // The foot aims past its rest point by a share k of the distance it has to cover, plus the
    // motion lead. With v of 0.02 and a multiplier of 15, k is 0.3; the clamp stops a fast body
    // from overshooting by more than 1.5 times.
    glm::vec3 aim = chosenDesired + (chosenDesired - current) * k + v * velocityMultiplier;
    StartStep(chosen, GroundPoint(aim, up).point);
  }

  lastBodyPos = position;
  if (nbLegs > 3 && bodyOrientation) TiltBody();
  if (stepUnderWay) AdvanceStep();
}

void SpiderProceduralAnimation::StartStep(int leg, const glm::vec3& to) {
  _stepLeg = leg;
  _stepFrom = lastLegPositions[size_t(leg)];
  _stepTo = to;
  _stepIndex = 0;
  legMoving[0] = true;
  // The first intermediate point is set at once. FixedUpdate read stepUnderWay before this, so a
  // new step is not advanced twice in one physics step.
  AdvanceStep();
}

void SpiderProceduralAnimation::AdvanceStep() {
  if (_stepLeg < 0) return;
  ++_stepIndex;
  if (_stepIndex <= smoothness) {
    // With smoothness 1 the first call gives t = 1/2, halfway along and at the full stepHeight
    // since sin(pi/2) is 1; the second call lands the foot. A step thus takes smoothness + 1
    // calls.
    float t = float(_stepIndex) / float(smoothness + 1);
    glm::vec3 lift = NormalizedOrZero(transform().Up()) * (stepHeight * std::sin(t * kPi));
    SetTarget(_stepLeg, glm::mix(_stepFrom, _stepTo, t) + lift);
    return;
  }
  SetTarget(_stepLeg, _stepTo);
  GameObject* target = Target(_stepLeg);
  lastLegPositions[size_t(_stepLeg)] = target ? target->transform().Position() : _stepTo;
  legMoving[0] = false;
  _stepLeg = -1;
}

void SpiderProceduralAnimation::TiltBody() {
  GameObject* t0 = Target(0);
  GameObject* t1 = Target(1);
  GameObject* t2 = Target(2);
  GameObject* t3 = Target(3);
  if (!t0 || !t1 || !t2 || !t3) return;
  // The normal comes from the lines between feet 0 and 1 and between feet 2 and 3, so the order of
  // legTargets decides which way it points.
  glm::vec3 a = t0->transform().Position() - t1->transform().Position();
  glm::vec3 b = t2->transform().Position() - t3->transform().Position();
  glm::vec3 normal = NormalizedOrZero(glm::cross(a, b));
  float share = std::clamp(1.0f / (float(smoothness) + 1.0f), 0.0f, 1.0f);
  glm::vec3 up = lastBodyUp + (normal - lastBodyUp) * share;
  lastBodyUp = up;
  // Turn the body only as far as its up direction moves, so it keeps its heading; an up that has
  // faded to nothing (feet in a line) leaves the body as it is.
  glm::vec3 wanted = NormalizedOrZero(up);
  if (wanted == glm::vec3(0.0f)) return;
  Transform& body = transform();
  glm::vec3 current = body.Up();
  // Rounding can push the dot product of unit vectors slightly past 1, where acos would return
  // NaN.
  float cosine = std::clamp(glm::dot(current, wanted), -1.0f, 1.0f);
  if (cosine > 1.0f - 1e-7f) return;
  glm::vec3 axis = glm::cross(current, wanted);
  // Opposite directions have a zero cross product, which cannot be normalised, so the body's right
  // axis serves for the half turn.
  if (glm::length(axis) < 1e-6f) axis = body.Right();
  body.SetRotation(glm::angleAxis(std::acos(cosine), glm::normalize(axis)) * body.Rotation());
}

}  // namespace gloop
