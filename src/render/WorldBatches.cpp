#include "render/WorldBatches.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Camera.h"
#include "engine/render_model/Palette.h"
#include "engine/render_model/ParticleSystem.h"
#include "engine/render_model/Renderer.h"
#include "engine/render_model/Vignette.h"
#include "game/allies/StationIsPlayerNear.h"
#include "game/enemies/AIController.h"
#include "game/world/Door.h"

namespace gloop {

namespace {

constexpr float kTau = glm::two_pi<float>();

uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

bool IsPerson(LookKind k) { return k == LookKind::Scientist || k == LookKind::Football || k == LookKind::Guard; }
bool IsJelly(LookKind k) { return k == LookKind::Slime || k == LookKind::Ally; }
// Kinds whose mesh is made at one metre a side, so the look's size is the scale itself.
bool IsUnitMesh(LookKind k) {
  return k == LookKind::Box || k == LookKind::Floor || k == LookKind::Wall || k == LookKind::Door || k == LookKind::Ring ||
         IsJelly(k);
}

// Zero parts of a wall's, floor's or door's size come from the box that blocks the slime there.
glm::vec3 ResolvedSize(const Look& look, glm::vec3* center) {
  glm::vec3 size = look.Size();
  *center = glm::vec3(0.0f);
  if (auto* box = look.gameObject().GetComponent<BoxCollider>()) {
    for (int i = 0; i < 3; ++i)
      if (size[i] <= 0.0f) size[i] = box->size[i];
    *center = glm::vec3(box->center.x, 0.0f, box->center.z);
  }
  for (int i = 0; i < 3; ++i)
    if (size[i] <= 0.0f) size[i] = 1.0f;
  return size;
}

void AppendTube(MeshData& mesh, glm::vec3 root, glm::vec3 tip, float radius, float dissolve, double time, float seed) {
  constexpr int kSteps = 14, kSides = 8;
  glm::vec3 span = tip - root;
  float length = glm::length(span);
  if (length < 1e-3f) return;
  // The tube arches up from the body and sways a little, so a reaching tentacle reads as alive.
  glm::vec3 side = glm::normalize(glm::cross(span, glm::vec3(0, 1, 0)) + glm::vec3(1e-4f, 0, 0));
  float sway = 0.12f * length * float(std::sin(time * 3.0 + seed * kTau));
  glm::vec3 control = root + span * 0.5f + glm::vec3(0, 0.35f * length, 0) + side * sway;
  auto at = [&](float t) { return (1 - t) * (1 - t) * root + 2 * (1 - t) * t * control + t * t * tip; };
  uint32_t base = uint32_t(mesh.vertices.size());
  for (int s = 0; s <= kSteps; ++s) {
    float t = float(s) / kSteps;
    glm::vec3 p = at(t);
    glm::vec3 forward = glm::normalize(at(std::min(1.0f, t + 0.02f)) - at(std::max(0.0f, t - 0.02f)));
    glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)) + glm::vec3(1e-4f, 0, 0));
    glm::vec3 up = glm::cross(right, forward);
    float r = radius * (1.0f - 0.65f * t) * (1.0f + 0.08f * std::sin(t * 18.0f + float(time) * 6.0f));
    for (int k = 0; k <= kSides; ++k) {
      float a = float(k) / kSides * kTau;
      glm::vec3 n = std::cos(a) * right + std::sin(a) * up;
      mesh.vertices.push_back({p + n * r, n, glm::vec4(0, 0, t, dissolve)});
    }
  }
  for (int s = 0; s < kSteps; ++s)
    for (int k = 0; k < kSides; ++k) {
      uint32_t a = base + uint32_t(s * (kSides + 1) + k), b = a + kSides + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// Each kind's mesh box, grown for what the vertex shader adds (swinging limbs, the wobble, the
// outline hull), so a shape is only left out when no pixel of it can reach the screen.
struct LocalBounds {
  glm::vec3 min{0.0f}, max{0.0f};
};

const std::array<LocalBounds, kLookKindCount>& KindBounds() {
  static const std::array<LocalBounds, kLookKindCount> bounds = [] {
    std::array<LocalBounds, kLookKindCount> all{};
    for (int k = 0; k < kLookKindCount; ++k) {
      MeshData mesh = BuildLookMesh(LookKind(k));
      if (mesh.vertices.empty()) continue;
      glm::vec3 lo = mesh.vertices[0].position, hi = lo;
      for (const MeshVertex& v : mesh.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
      glm::vec3 grow = (hi - lo) * 0.2f + glm::vec3(0.15f);
      all[size_t(k)] = {lo - grow, hi + grow};
    }
    return all;
  }();
  return bounds;
}

// False when the shape lies wholly beyond one side of the view: all eight corners of its box
// outside the same clip plane.
bool InView(const glm::mat4& viewProjection, const glm::mat4& model, const LocalBounds& box) {
  glm::mat4 m = viewProjection * model;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
    glm::vec4 c = m * glm::vec4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

// How fast the object is set to move over the ground: its body's velocity, else its agent's.
glm::vec3 GroundVelocity(const GameObject& object) {
  glm::vec3 v{0.0f};
  if (auto* body = object.GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) v = body->velocity;
  if (auto* agent = object.GetComponent<NavMeshAgent>(); agent && agent->IsActiveAndEnabled() && v == glm::vec3(0.0f))
    v = agent->Velocity();
  return glm::vec3(v.x, 0.0f, v.z);
}

ViewSetup FindView(Scene& scene, float aspect) {
  ViewSetup v;
  Camera* camera = MainCamera(scene);
  if (!camera) return v;
  const Transform& eye = camera->transform();
  // The game looks along +z; GL looks along -z, hence the mirrored z.
  glm::mat4 rotation = glm::mat4_cast(glm::inverse(eye.Rotation()));
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * rotation * glm::translate(glm::mat4(1.0f), -eye.Position());
  v.projection = glm::perspective(glm::radians(camera->FieldOfView()), aspect, camera->NearClipPlane(),
                                  std::min(camera->FarClipPlane(), 400.0f));
  v.eye = eye.Position();
  v.found = true;
  return v;
}

}  // namespace

void WorldBatches::Clear() {
  for (auto& list : solid) list.clear();
  for (auto& list : outlined) list.clear();
  glows.clear();
  glowKinds.clear();
  shadows.clear();
  particles.clear();
  labels.clear();
  stars.clear();
  tentacles.vertices.clear();
  tentacles.indices.clear();
  camera = {};
  vignette = 0.0f;
}

int WorldBatches::InstanceCount() const {
  int n = int(glows.size() + particles.size());
  for (auto& list : solid) n += int(list.size());
  return n;
}

void WorldGatherer::Gather(Scene& scene, float aspect, double time, WorldBatches& out) {
  out.Clear();
  out.camera = FindView(scene, aspect);
  if (Vignette* vignette = scene.FindComponent<Vignette>()) {
    out.vignette = vignette->EffectiveIntensity();
    out.vignetteColor = vignette->Color();
  }
  const glm::mat4 viewProjection = out.camera.projection * out.camera.view;
  auto seen = [&](LookKind kind, const glm::mat4& model) {
    return !out.camera.found || InView(viewProjection, model, KindBounds()[size_t(kind)]);
  };
  float dt = _started ? float(std::clamp(time - _lastTime, 0.0, 0.25)) : 0.0f;
  _lastTime = time;
  _started = true;

  // Bursts: every live particle of an emitter flies out and falls back, shrinking as its cycle ends,
  // in the colours of the look on the emitter's object (or the object above it).
  for (ParticleSystem* system : scene.FindComponents<ParticleSystem>()) {
    int count = std::min(system->ParticleCount(), 64);
    uint64_t key = (uint64_t(system->Id().generation) << 32) | system->Id().index;
    if (count == 0 || !system->IsActiveAndEnabled()) {
      _bursts.erase(key);
      continue;
    }
    double started = _bursts.try_emplace(key, time).first->second;
    // A critical hit shows one golden star over the prey, not a puff of its colours.
    if (auto* prey = system->gameObject().GetComponentInParent<AIController>(); prey && prey->particleCrit.Get() == system) {
      float lifetime = std::max(system->StartLifetime(), 0.05f);
      float age = std::min(1.0f, float(time - started) / lifetime);
      out.stars.push_back(glm::vec4(system->transform().Position(), age));
      continue;
    }
    const Look* look = system->gameObject().GetComponentInParent<Look>();
    glm::vec4 colors[2] = {look ? look->Color() : glm::vec4(1.0f), look ? look->Detail() : glm::vec4(1.0f, 0.9f, 0.4f, 1.0f)};
    float lifetime = std::max(system->StartLifetime(), 0.05f);
    float age = float(std::fmod(time - started, double(lifetime))) / lifetime;
    glm::vec3 origin = system->transform().Position() + glm::vec3(0, 0.6f, 0);
    for (int i = 0; i < count; ++i) {
      float a = float(i) * 2.39996f;  // the golden angle spreads them evenly round
      float lift = 0.5f + 0.5f * std::sin(float(i) * 1.7f);
      glm::vec3 dir{std::cos(a), lift, std::sin(a)};
      glm::vec3 at = origin + dir * (age * 2.2f) + glm::vec3(0, -2.5f * age * age, 0);
      LookInstance p;
      p.model = glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), glm::vec3(0.28f * (1.0f - age) + 0.04f));
      p.color = p.accent = p.detail = colors[i % 2];
      out.particles.push_back(p);
    }
  }

  for (Look* look : scene.FindComponents<Look>()) {
    if (!look->IsActiveAndEnabled()) continue;
    GameObject& object = look->gameObject();
    LookKind kind = look->Kind();
    const Transform& pose = object.transform();
    glm::vec3 position = pose.Position();
    Memory& memory = _memory[Key(object.Id())];
    if (!memory.seen) {
      memory.lastPosition = position;
      glm::vec3 forward = pose.Forward();
      glm::vec3 moving = GroundVelocity(object);
      float speed = glm::length(moving);
      if (speed > 0.3f) {
        // Seen for the first time on the move (the first frame drawn, a screenshot): it faces
        // where it goes and is already in its stride.
        memory.yaw = std::atan2(moving.x, moving.z);
        memory.speed = std::min(speed, 20.0f);
      } else {
        // A jelly that has not moved yet looks at the player, not at the far wall.
        memory.yaw = IsJelly(kind) && forward.z > 0.99f ? glm::pi<float>() : std::atan2(forward.x, forward.z);
      }
      memory.seen = true;
    }
    glm::vec3 step = position - memory.lastPosition;
    step.y = 0.0f;
    if (dt > 0.0f) {
      float speed = glm::length(step) / dt;
      memory.speed += (std::min(speed, 20.0f) - memory.speed) * std::min(1.0f, dt * 10.0f);
      if (speed > 0.3f && speed < 40.0f) {
        float goal = std::atan2(step.x, step.z);
        float turn = std::remainder(goal - memory.yaw, kTau);
        memory.yaw += turn * std::min(1.0f, dt * 10.0f);
      }
    }
    memory.lastPosition = position;

    if (kind == LookKind::Tentacle) {
      GameObject* follow = object.FindChild("Follow");
      float dissolve = 0.0f;
      if (auto* renderer = object.GetComponent<Renderer>())
        if (Material* m = renderer->sharedMaterial()) dissolve = m->GetFloat("_Disolve");
      if (!follow || dissolve >= 0.999f) continue;
      out.tentacleColor = look->Color();
      float seed = float(object.Id().index % 97) / 97.0f;
      AppendTube(out.tentacles, position, follow->transform().Position(), look->Size().x, dissolve, time, seed);
      continue;
    }

    glm::vec3 center;
    glm::vec3 size = ResolvedSize(*look, &center);
    glm::vec3 reference = IsUnitMesh(kind) ? glm::vec3(1.0f) : DefaultLookStyle(kind).size;
    glm::vec3 scale = size / glm::max(reference, glm::vec3(1e-4f));
    glm::vec3 offset = look->Offset() + center;

    LookInstance inst;
    inst.color = look->Color();
    inst.accent = look->Accent();
    inst.detail = look->Detail();
    glm::mat4 world = pose.LocalToWorld();
    Animator* animator = object.GetComponent<Animator>();
    float seed = float(object.Id().index % 101) * 0.618f;

    if (IsJelly(kind) || IsPerson(kind) || kind == LookKind::Flyer) {
      // Characters face where they go; standing still they keep their last heading.
      float yaw = memory.yaw;
      glm::vec3 lossy = pose.LossyScale();
      world = glm::translate(glm::mat4(1.0f), position) * glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0)) *
              glm::scale(glm::mat4(1.0f), lossy);
      memory.stride = std::fmod(memory.stride + dt * (2.0f + memory.speed * 2.2f), kTau);
      float swing = std::clamp(memory.speed / 5.0f, 0.0f, 1.0f);
      // A blink every few seconds, each creature on its own beat.
      float beat = float(std::fmod(time + seed, 3.7));
      float blink = beat < 0.12f ? std::sin(beat / 0.12f * glm::pi<float>()) : 0.0f;
      inst.motion = glm::vec4(memory.stride, swing, blink, 0.0f);
      if (IsJelly(kind)) {
        if (animator && animator->GetBool("isMouthOpen")) inst.motion.w = 1.0f;
        // Squash and stretch: a moving jelly leans long and low, a resting one breathes.
        float breathe = 0.04f * std::sin(float(time) * 2.4f + seed);
        float hop = swing * 0.12f * std::abs(std::sin(memory.stride));
        float squash = breathe - hop + swing * 0.08f;
        scale *= glm::vec3(1.0f + squash * 0.5f, 1.0f - squash, 1.0f + squash * 0.5f);
      } else if (IsPerson(kind) && animator) {
        if (animator->GetBool("isAttacking")) inst.motion.w = 1.0f;
        if (animator->GetBool("isFalling"))
          world = world * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.3f, 0)) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(-80.0f), glm::vec3(1, 0, 0));
      } else if (kind == LookKind::Flyer) {
        inst.motion.w = float(time) * 14.0f + seed;
        offset.y += 0.15f * std::sin(float(time) * 3.0f + seed);
      }
    } else if (kind == LookKind::Door) {
      auto* door = object.GetComponent<Door>();
      float goal = door && !door->GetIsClosed() ? 1.0f : 0.0f;
      memory.slide += (goal - memory.slide) * std::min(1.0f, dt * 4.0f);
      offset.x += memory.slide * size.x * 0.95f;
    } else if (kind == LookKind::Marker || kind == LookKind::Icon) {
      offset.y += 0.12f * std::sin(float(time) * 3.0f + seed);
      world = world * glm::rotate(glm::mat4(1.0f), float(time) * 2.0f, glm::vec3(0, 1, 0));
    } else if (kind == LookKind::Spiral) {
      world = world * glm::rotate(glm::mat4(1.0f), float(time) * 4.0f, glm::vec3(0, 1, 0));
    }
    inst.model = world * glm::translate(glm::mat4(1.0f), offset) * glm::scale(glm::mat4(1.0f), scale);

    // Off screen: nothing to draw, but the label, and the memory above, are kept.
    bool onScreen = seen(kind, inst.model);
    if (kind == LookKind::Ring || kind == LookKind::Spiral) {
      if (!onScreen) continue;
      float alpha = 0.55f;
      if (GameObject* parent = object.Parent())
        if (auto* near = parent->GetComponent<StationIsPlayerNear>(); near && near->IsNear())
          alpha = 0.55f + 0.35f * std::sin(float(time) * 5.0f);  // the station calls the slime in
      inst.color.w *= alpha;
      out.glows.push_back(inst);
      out.glowKinds.push_back(kind);
      continue;
    }
    if (!look->Label().empty()) {
      // Pinned where the kind has room: a door's badge, a stall's sign, else over the shape.
      WorldLabel label;
      label.text = look->Label();
      glm::vec3 pin{0.0f, reference.y * 1.05f, 0.0f};
      if (kind == LookKind::Door) pin = {0.0f, 0.62f, -0.55f}, label.height = 0.6f;
      if (kind == LookKind::Stall) pin = {0.0f, 2.2f, -0.5f}, label.height = 0.32f;
      label.at = glm::vec3(inst.model * glm::vec4(pin, 1.0f));
      label.plate = kind == LookKind::Stall ? inst.detail : palette::kCream;
      label.ink = palette::kInk;
      out.labels.push_back(std::move(label));
    }
    if (!onScreen) continue;
    out.solid[size_t(kind)].push_back(inst);
    if (look->Outline()) out.outlined[size_t(kind)].push_back(inst);
    if (look->Shadow()) {
      glm::vec3 s = size * pose.LossyScale();
      out.shadows.push_back(glm::vec4(position.x + offset.x, position.z + offset.z, 0.55f * std::max(s.x, s.z), position.y));
    }
  }
}

}  // namespace gloop
