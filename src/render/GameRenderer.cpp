/*
 * Draws one frame with OpenGL ES 3: the gathered 3D world first, then the interface over it. Init
 * needs a current context and builds the programs, meshes, buffers and font atlas that Render uses
 * until Shutdown deletes them. Each frame Render fills the world batches from the scene, WorldPass
 * draws them by style with instancing, and UiPass draws the vignette and the interface's
 * triangles. The buffers that change every frame go through shared upload code that grows their
 * storage when needed. The passes set the GL state they depend on, so the order of steps inside
 * them matters.
 */
#include "render/GameRenderer.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "render/Font.h"
#include "render/MeshBuilder.h"
#include "render/Shaders.h"
#include "render/UiBatch.h"
#include "render/WorldBatches.h"

namespace gloop {

namespace {

// The sky behind the dioramas: a soft blue, so white coats and cream panels still stand out.
constexpr glm::vec3 kSky{0.62f, 0.80f, 0.93f};
// Height in pixels at which the atlas is baked; other text sizes are scaled from it.
constexpr float kFontBakeSize = 48.0f;

// Returns 0 on failure, with the shader's log in error, and leaves no shader object behind.
GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns 0 when either stage or the link fails, after deleting whatever was created up to then.
GLuint Link(const char* vertex, const char* fragment, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL keeps it until the program goes, so the program
  // alone needs tracking from here on.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// The instance buffer belongs to the mesh, so each mesh streams its own instances.
// instanceCapacity counts bytes, not instances.
struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
  GLsizei indexCount = 0;
  size_t instanceCapacity = 0;
};

// Works on the vertex array and the array buffer bound at the call. The locations 0, 1 and 2 must
// agree with the inputs of the look shaders.
void VertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, extra)));
}

// Instance attributes 3..10: the model matrix's columns, three colours and the motion.
void InstanceLayout(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Eight vec4 of 16 bytes each, read from the start of LookInstance, so reordering its fields
  // changes what the shader receives. A divisor of 1 moves on once per instance rather than once
  // per vertex.
  for (int i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(GLuint(3 + i));
    glVertexAttribPointer(GLuint(3 + i), 4, GL_FLOAT, GL_FALSE, sizeof(LookInstance), reinterpret_cast<void*>(size_t(i) * 16));
    glVertexAttribDivisor(GLuint(3 + i), 1);
  }
}

// Leaves the instance buffer without storage; the first Stream into it allocates some.
GpuMesh Upload(const MeshData& data, bool dynamic) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  VertexLayout();
  glGenBuffers(1, &m.indices);
  // The index buffer binding is recorded in the vertex array, so this has to happen while the
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  m.indexCount = GLsizei(data.indices.size());
  glGenBuffers(1, &m.instances);
  InstanceLayout(m.instances);
  // Unbinds the array so that a later index buffer binding cannot change this mesh.
  glBindVertexArray(0);
  return m;
}

// Can be called on a mesh that was not uploaded: the zero array is skipped and GL ignores zero
// buffer names.
void Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  GLuint buffers[3] = {m.vertices, m.indices, m.instances};
  glDeleteBuffers(3, buffers);
  // Also clears instanceCapacity, which described storage that no longer exists.
  m = {};
}

// Copies the items to the start of the buffer and leaves it bound. Capacity is in bytes and at
// least doubles when it grows: from 1000, a need of 1100 gives 2000 and a need of 5000 gives 5000.
// This keeps slowly growing lists from reallocating every frame.
template <class T>
void Stream(GLuint buffer, const std::vector<T>& items, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  size_t bytes = items.size() * sizeof(T);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), items.data());
}

// The look programs, one per style (the GLOOP_STYLE of the look shaders).
enum Style : int { kToon = 0, kJelly, kFloor, kTube, kGlow, kStyleCount };

// A kind not named here is drawn as toon. kTube is not returned for any kind, because the tubes
// are a separate mesh drawn by DrawTentacles.
Style StyleOf(LookKind k) {
  switch (k) {
    case LookKind::Slime:
    case LookKind::Ally:
    case LookKind::Tentacle:
      return kJelly;
    case LookKind::Floor:
      return kFloor;
    case LookKind::Ring:
    case LookKind::Spiral:
      return kGlow;
    default:
      return kToon;
  }
}

// The look shaders specialised for one style, and for its outline hull.
std::string Specialise(const char* source, int style, bool outline) {
  std::string text = source;
  std::string defines = "#define GLOOP_STYLE " + std::to_string(style) + "\n";
  if (outline) defines += "#define GLOOP_OUTLINE 1\n";
  // The defines go in after the first line, since GLSL wants its version directive ahead of them.
  text.insert(text.find('\n') + 1, defines);
  return text;
}

}  // namespace

struct GameRenderer::Impl {
  RenderStats stats;
  bool ready = false;
  // Look programs by style, and the outline hull's of the styles that have outlines.
  std::array<GLuint, kStyleCount> looks{}, hulls{};
  // The two interface programs share one vertex shader; the lean one has its fragment shader
  // compiled with an extra define, and UiPass picks between them per range.
  GLuint shadowProgram = 0, vignetteProgram = 0, uiProgram = 0, uiLeanProgram = 0;
  std::array<GpuMesh, kLookKindCount> meshes{};
  GpuMesh quad, tentacles;
  size_t tentacleVertexCapacity = 0, tentacleIndexCapacity = 0;
  // Has no attributes enabled; it is there to be bound while the vignette's three vertices are
  // drawn.
  GLuint screenVao = 0;
  GLuint uiVao = 0, uiBuffer = 0;
  size_t uiCapacity = 0;
  GLuint atlas = 0;
  Font font;
  WorldGatherer gatherer;
  WorldBatches world;
  UiBatch ui;
  // A single instance, so that the tentacle mesh can go through the same instanced Draw as the
  // others.
  std::vector<LookInstance> one{LookInstance{}};
  bool tentaclesUploaded = false;

  // Gives -1 for a uniform the linker dropped, and GL ignores writes to -1. That is why one list
  // of uniforms can be sent to every style.
  GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

  // The caller must have bound the program. Empty lists return early and cost no draw call.
  void Draw(GpuMesh& mesh, const std::vector<LookInstance>& instances) {
    if (instances.empty() || !mesh.indexCount) return;
    Stream(mesh.instances, instances, mesh.instanceCapacity);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    stats.drawCalls++;
    // For 36 indices and 10 instances this adds 12 * 10 = 120.
    stats.triangles += mesh.indexCount / 3 * int(instances.size());
  }

  // The tentacle tubes are one mesh made this frame; the first draw of a frame uploads it.
  void DrawTentacles(Style style, const std::array<GLuint, kStyleCount>& programs) {
    // Leaves before touching any state when there are no tubes in this frame.
    if (world.tentacles.indices.empty()) return;
    glUseProgram(programs[style]);
    if (!tentaclesUploaded) {
      // The array must be bound before the index buffer below; otherwise that binding would land
      // in whichever array was bound last.
      glBindVertexArray(tentacles.vao);
      glBindBuffer(GL_ARRAY_BUFFER, tentacles.vertices);
      if (world.tentacles.vertices.size() * sizeof(MeshVertex) > tentacleVertexCapacity) {
        // Allocates twice the need, so that tubes can grow for some frames before storage is made
        // anew.
        tentacleVertexCapacity = world.tentacles.vertices.size() * sizeof(MeshVertex) * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tentacleVertexCapacity), nullptr, GL_DYNAMIC_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(world.tentacles.vertices.size() * sizeof(MeshVertex)), world.tentacles.vertices.data());
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tentacles.indices);
      // Indices are 32-bit, hence the factor 4; the second factor is the same headroom as for the
      // vertices.
      if (world.tentacles.indices.size() * 4 > tentacleIndexCapacity) {
        tentacleIndexCapacity = world.tentacles.indices.size() * 4 * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tentacleIndexCapacity), nullptr, GL_DYNAMIC_DRAW);
      }
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(world.tentacles.indices.size() * 4), world.tentacles.indices.data());
      // Draw reads this count, so it must follow each upload: the buffer may be larger than the
      // part filled this frame.
      tentacles.indexCount = GLsizei(world.tentacles.indices.size());
      one[0] = LookInstance{};
      one[0].color = world.tentacleColor;
      tentaclesUploaded = true;
    }
    Draw(tentacles, one);
  }

  void WorldPass(int width, int height, double time) {
    const ViewSetup& cam = world.camera;
    // Marks last frame's tubes as stale, so the solid draw uploads new ones and the outline draw
    // reuses them.
    tentaclesUploaded = false;
    glm::mat4 viewProjection = cam.projection * cam.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Meshes wind counter-clockwise in the game's axes; the mirrored z of the view turns that over.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.35f));
    // Two pixels at a height of 720, in proportion otherwise: 1080 gives 3, so outlines look
    // equally thick at each resolution.
    float outlinePixels = 2.0f * float(height) / 720.0f;
    for (const auto* set : {&looks, &hulls})
      for (GLuint program : *set) {
        // Styles without an outline hull have 0 here.
        if (!program) continue;
        glUseProgram(program);
        glUniformMatrix4fv(U(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1f(U(program, "uTime"), float(time));
        glUniform2f(U(program, "uViewport"), float(width), float(height));
        glUniform3fv(U(program, "uEye"), 1, glm::value_ptr(cam.eye));
        glUniform3fv(U(program, "uLight"), 1, glm::value_ptr(light));
        glUniform3f(U(program, "uSky"), 0.93f, 0.96f, 1.0f);
        glUniform3f(U(program, "uGround"), 0.62f, 0.58f, 0.66f);
        glUniform1f(U(program, "uOutline"), outlinePixels);
      }
    // Style by style; the floor last, so what stands on it has filled the depth first and the
    // floor's hidden pixels are never shaded.
    for (Style pass : {kToon, kJelly, kFloor}) {
      // A style is bound once and all its kinds follow, which keeps program switches few.
      glUseProgram(looks[pass]);
      for (int k = 0; k < kLookKindCount; ++k)
        if (StyleOf(LookKind(k)) == pass) Draw(meshes[size_t(k)], world.solid[size_t(k)]);
      if (pass == kJelly) {
        // Particles borrow the tentacle mesh and need the jelly program, so they come before
        // DrawTentacles, which switches to the tube program.
        Draw(meshes[size_t(LookKind::Tentacle)], world.particles);
        DrawTentacles(kTube, looks);
      }
    }

    // Outlines: the back faces of a hull pushed out along the normals, a darker tint of the object.
    glCullFace(GL_FRONT);
    // The depth left by the solids hides the hull behind each object, so only the rim that sticks
    // out past the silhouette remains.
    for (Style pass : {kToon, kJelly, kFloor}) {
      // A floor asked to have an outline gets the plain hull.
      glUseProgram(hulls[pass == kFloor ? kToon : pass]);
      for (int k = 0; k < kLookKindCount; ++k)
        if (StyleOf(LookKind(k)) == pass) Draw(meshes[size_t(k)], world.outlined[size_t(k)]);
    }
    // Reuses the tube mesh uploaded during the solid pass, now with the outline program.
    DrawTentacles(kTube, hulls);
    glCullFace(GL_BACK);

    // See-through things last, over the solids, without writing depth.
    glEnable(GL_BLEND);
    // Alpha is blended with a factor of one so that an opaque target stays opaque: 0.5 over 1.0
    // gives 0.5 + 0.5 = 1. With the colour's factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solids still cover these, but overlapping see-through things do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!world.shadows.empty()) {
      glUseProgram(shadowProgram);
      glUniformMatrix4fv(U(shadowProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
      // Does not use Draw's path as a whole, but the same Stream; shadow instances are one vec4
      // each, matching the layout Init gives this quad.
      Stream(quad.instances, world.shadows, quad.instanceCapacity);
      glBindVertexArray(quad.vao);
      glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(world.shadows.size()));
      stats.drawCalls++;
      stats.triangles += 2 * int(world.shadows.size());
    }
    glUseProgram(looks[kGlow]);
    for (LookKind kind : {LookKind::Ring, LookKind::Spiral}) {
      // Borrows the solid list of this kind as scratch space. The opaque passes skip the glow
      // style, so the contents are not drawn there, and reusing the list keeps its memory between
      // frames.
      std::vector<LookInstance>& list = world.solid[size_t(kind)];
      list.clear();
      for (size_t i = 0; i < world.glows.size(); ++i)
        if (world.glowKinds[i] == kind) list.push_back(world.glows[i]);
      Draw(meshes[size_t(kind)], list);
    }
    // Depth writes go back on, because the mask would also block clearing the depth buffer.
    glDepthMask(GL_TRUE);
  }

  void UiPass(int width, int height) {
    // The interface is layered by draw order alone, so depth and culling are switched off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Below this strength the full-screen triangle would not be visible, so the fill cost is
    // saved.
    if (world.vignette > 0.001f) {
      glUseProgram(vignetteProgram);
      glUniform4fv(U(vignetteProgram, "uColor"), 1, glm::value_ptr(world.vignetteColor));
      glUniform1f(U(vignetteProgram, "uIntensity"), world.vignette);
      glBindVertexArray(screenVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      stats.drawCalls++;
      stats.triangles++;
    }
    const std::vector<UiDrawRange>& ranges = ui.Ranges();
    // Comes after the vignette, which has to show even with no interface on screen.
    if (ui.Vertices().empty()) return;
    for (GLuint program : {uiProgram, uiLeanProgram}) {
      glUseProgram(program);
      glUniform2f(U(program, "uScreen"), float(width), float(height));
      glUniform1i(U(program, "uAtlas"), 0);
    }
    // The loop above ends with the lean program bound, and this must say the same. If the order
    // there changes, the first range could draw with the wrong program.
    GLuint current = uiLeanProgram;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    // The vertices of all ranges go up in one copy; each range then draws its slice by first and
    // count.
    Stream(uiBuffer, ui.Vertices(), uiCapacity);
    glBindVertexArray(uiVao);
    for (const UiDrawRange& r : ranges) {
      // Switches programs only when the wanted one differs, keeping the ranges in order, since
      // later ones must cover earlier ones.
      if (GLuint wanted = r.rich ? uiProgram : uiLeanProgram; wanted != current) glUseProgram(current = wanted);
      if (r.clip) {
        glEnable(GL_SCISSOR_TEST);
        // Adding a half before the cut rounds the size to the nearest pixel: 99.6 becomes 100. The
        // corner is cut down, so 10.7 becomes 10.
        glScissor(GLint(r.clipRect.min.x), GLint(r.clipRect.min.y), GLsizei(r.clipRect.size.x + 0.5f), GLsizei(r.clipRect.size.y + 0.5f));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawArrays(GL_TRIANGLES, r.first, r.count);
      stats.drawCalls++;
      stats.triangles += r.count / 3;
    }
    // The scissor also limits clearing, so leaving it on would clear only part of the next frame.
    glDisable(GL_SCISSOR_TEST);
  }
};

GameRenderer::GameRenderer() : _impl(std::make_unique<Impl>()) {}
// Defined here because Impl is complete only in this file. It deletes no GL objects; that is the
// job of Shutdown, which needs the context to be current.
GameRenderer::~GameRenderer() = default;

// The font is checked before any GL object is made, so those early returns have nothing to
// release. Later failures go through Shutdown.
bool GameRenderer::Init(std::string* error) {
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    if (error) *error = "no current GL ES context";
    return false;
  }
  Impl& g = *_impl;
  std::string fontPath = FindGameFont();
  if (fontPath.empty()) {
    if (error) *error = "the game's font is not installed (Debian package fonts-comfortaa)";
    return false;
  }
  if (!g.font.Load(fontPath, kFontBakeSize, error)) return false;
  bool linked = true;
  // Stops at the first program that fails, which keeps error on the cause.
  for (int style = 0; style < kStyleCount && linked; ++style) {
    std::string vertex = Specialise(shaders::kLookVertex, style, false);
    std::string fragment = Specialise(shaders::kLookFragment, style, false);
    linked = (g.looks[size_t(style)] = Link(vertex.c_str(), fragment.c_str(), error)) != 0;
    // Floor and glow get no hull program; a floor that wants an outline borrows the toon hull in
    // WorldPass.
    if (!linked || style == kFloor || style == kGlow) continue;
    vertex = Specialise(shaders::kLookVertex, style, true);
    fragment = Specialise(shaders::kLookFragment, style, true);
    linked = (g.hulls[size_t(style)] = Link(vertex.c_str(), fragment.c_str(), error)) != 0;
  }
  // Each program is linked only if the one before it succeeded, so the last one being non-zero
  // proves the whole chain.
  g.shadowProgram = linked ? Link(shaders::kShadowVertex, shaders::kShadowFragment, error) : 0;
  g.vignetteProgram = g.shadowProgram ? Link(shaders::kScreenVertex, shaders::kVignetteFragment, error) : 0;
  g.uiProgram = g.vignetteProgram ? Link(shaders::kUiVertex, shaders::kUiFragment, error) : 0;
  std::string lean = shaders::kUiFragment;
  lean.insert(lean.find('\n') + 1, "#define GLOOP_UI_LEAN 1\n");
  g.uiLeanProgram = g.uiProgram ? Link(shaders::kUiVertex, lean.c_str(), error) : 0;
  // Shutdown copes with a half-built state, because names not yet created are still 0.
  if (!g.uiLeanProgram) {
    Shutdown();
    return false;
  }
  for (int k = 0; k < kLookKindCount; ++k) g.meshes[size_t(k)] = Upload(BuildLookMesh(LookKind(k)), false);
  g.quad = Upload(BuildGroundQuad(), false);
  // Shadows read one vec4 per instance at attribute 3.
  glBindVertexArray(g.quad.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.quad.instances);
  // Upload enabled attributes 3 to 10 for a full LookInstance. The quad's instances are much
  // smaller, so 4 to 10 must be off or they would read past the buffer's end.
  for (int i = 4; i < 11; ++i) glDisableVertexAttribArray(GLuint(i));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  glVertexAttribDivisor(3, 1);
  // Starts empty with dynamic storage; DrawTentacles fills it.
  g.tentacles = Upload(MeshData{}, true);
  glGenVertexArrays(1, &g.screenVao);

  glGenVertexArrays(1, &g.uiVao);
  glBindVertexArray(g.uiVao);
  glGenBuffers(1, &g.uiBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiBuffer);
  const GLsizei stride = sizeof(UiVertex);
  const std::pair<int, size_t> fields[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, local)},
                                           {2, offsetof(UiVertex, half)},     {4, offsetof(UiVertex, color)},
                                           {4, offsetof(UiVertex, shape)}};
  // The position in the table is the attribute location, so its order must match the interface's
  // vertex shader.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, fields[i].first, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(fields[i].second));
  }
  glBindVertexArray(0);

  glGenTextures(1, &g.atlas);
  glBindTexture(GL_TEXTURE_2D, g.atlas);
  // Atlas rows are packed tightly at one byte per texel, with no padding at the row ends.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, g.font.AtlasSize(), g.font.AtlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE, g.font.Atlas().data());
  // There are no mipmaps, and GL's default minifying filter wants them; without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // One check covers the building steps above, because GL holds on to an error until it is read.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    if (error) *error = "GL error " + std::to_string(e) + " while building the renderer";
    Shutdown();
    return false;
  }
  g.ready = true;
  return true;
}

void GameRenderer::Render(Scene& scene, int widthPx, int heightPx) {
  Impl& g = *_impl;
  // Reset ahead of the early return, so a frame that draws nothing reports zeros and not the last
  // frame's counts.
  g.stats = {};
  glViewport(0, 0, widthPx, heightPx);
  glClearColor(kSky.x, kSky.y, kSky.z, 1.0f);
  glClearDepthf(1.0f);
  // Clearing depth obeys the depth mask, so writes must be on first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The target has been cleared to the sky by now, even when Init has not succeeded. The size
  // check also guards the division for the aspect ratio below.
  if (!g.ready || widthPx <= 0 || heightPx <= 0) return;
  double time = scene.engine().Time().UnscaledTime();
  g.gatherer.Gather(scene, float(widthPx) / float(heightPx), time, g.world);
  // Without a camera only the world is left out; the interface is still drawn.
  if (g.world.camera.found) g.WorldPass(widthPx, heightPx, time);
  glm::vec2 screen{float(widthPx), float(heightPx)};
  // Canvases are fitted before BuildUi lays them out, and Gather has run by then because BuildUi
  // is also given the world batches.
  FitCanvasesToScreen(scene, screen);
  BuildUi(scene, g.font, screen, g.ui, &g.world);
  g.UiPass(widthPx, heightPx);
  glBindVertexArray(0);
}

const RenderStats& GameRenderer::Stats() const { return _impl->stats; }

// Needs the context that Init used to be current. Names are set to 0 once deleted, so a second
// call finds nothing to delete.
void GameRenderer::Shutdown() {
  Impl& g = *_impl;
  for (GpuMesh& m : g.meshes) Free(m);
  Free(g.quad);
  Free(g.tentacles);
  for (auto* set : {&g.looks, &g.hulls})
    for (GLuint& p : *set) {
      if (p) glDeleteProgram(p);
      p = 0;
    }
  for (GLuint* p : {&g.shadowProgram, &g.vignetteProgram, &g.uiProgram, &g.uiLeanProgram}) {
    if (*p) glDeleteProgram(*p);
    *p = 0;
  }
  if (g.screenVao) glDeleteVertexArrays(1, &g.screenVao);
  if (g.uiVao) glDeleteVertexArrays(1, &g.uiVao);
  if (g.uiBuffer) glDeleteBuffers(1, &g.uiBuffer);
  if (g.atlas) glDeleteTextures(1, &g.atlas);
  g.screenVao = g.uiVao = g.uiBuffer = g.atlas = 0;
  g.uiCapacity = 0;
  // From here on Render only clears the screen.
  g.ready = false;
}

}  // namespace gloop
