// The game's shaders in GLSL ES 3.00 (what WebGL 2 runs too).
#pragma once

namespace gloop::shaders {

// Looks: toon key light in three soft bands, sky/ground ambient, rim light; jellies get a fresnel
// edge, a glossy highlight and a slow wobble; floors a two-tone tile; parts of characters swing.
// The renderer builds one program per look style (GLOOP_STYLE: 0 toon, 1 jelly, 2 floor, 3
// tentacle, 4 glow) and one for each style's outline hull (GLOOP_OUTLINE), so no pixel pays for
// another style's branches: the software rasteriser runs every side of a branch.
// Light that cannot change across a triangle is worked out per vertex: the sky/ground ambient,
// and for floors (flat, so exact) the whole light; toon shapes pass the key light's angle and how
// much they face the eye, and each pixel only turns those into the soft bands and the rim.
inline constexpr const char* kLookVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aExtra;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iAccent;
layout(location = 9) in vec4 iDetail;
layout(location = 10) in vec4 iMotion;
uniform mat4 uViewProjection;
uniform float uTime;
uniform float uOutline;    // pixels of the outline hull
uniform vec2 uViewport;
uniform vec3 uEye;
uniform vec3 uLight;       // towards the key light
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vColor;
#if GLOOP_STYLE == 1 || GLOOP_STYLE == 3
out vec3 vNormal;
out vec3 vWorld;
out float vRim;
#endif
#if GLOOP_STYLE == 2
out vec3 vWorld;
out vec3 vTone;
#endif
#if GLOOP_STYLE == 0 || GLOOP_STYLE == 2
out vec3 vLit;             // floors: the whole light; toon: the ambient part
#endif
#if GLOOP_STYLE == 0
out vec3 vShade;           // key light angle, facing the eye, rim weight
#endif
#if GLOOP_STYLE == 3
out float vDissolve;
out vec3 vNoiseAt;
#endif

mat2 turn(float a) { float c = cos(a), s = sin(a); return mat2(c, s, -s, c); }

const vec3 kKey = vec3(1.0, 0.95, 0.85);

void main() {
  vec3 p = aPosition;
  vec3 n = aNormal;
  int slot = int(aExtra.x + 0.5);
#if GLOOP_STYLE == 0 || GLOOP_STYLE == 1
  int part = int(aExtra.y + 0.5);
  float pivot = aExtra.z;
  float phase = iMotion.x, swing = iMotion.y;
  if (part >= 1 && part <= 4) {
    bool left = part == 1 || part == 3;
    bool arm = part >= 3;
    float a = sin(phase) * (left ? 1.0 : -1.0) * (0.12 + 0.65 * swing) * (arm ? -0.8 : 1.0);
    if (arm) a -= iMotion.w * (1.6 + 0.5 * sin(uTime * 14.0 + (left ? 0.0 : 3.14)));
    vec2 yz = turn(a) * vec2(p.y - pivot, p.z);
    p.y = pivot + yz.x; p.z = yz.y;
    n.yz = turn(a) * n.yz;
  } else if (part == 5 || part == 6) {
    float side = part == 5 ? -1.0 : 1.0;
    float a = sin(iMotion.w) * 0.7 * side;
    vec2 xy = turn(a) * vec2(p.x - aExtra.w, p.y - pivot);
    p.x = aExtra.w + xy.x; p.y = pivot + xy.y;
  } else if (part == 7) {
    p.y = pivot + (p.y - pivot) * (1.0 - 0.9 * iMotion.z);
  } else if (part == 8) {
    p.y = pivot + (p.y - pivot) * (0.35 + 2.2 * iMotion.w);
    p.x *= 1.0 + 0.4 * iMotion.w;
  }
#endif
#if GLOOP_STYLE == 1
  if (slot < 3) {
    // A slow jelly wobble from a few sines; the feet stay on the ground.
    float w = 0.025 * sin(uTime * 3.1 + p.y * 7.0 + iMotion.x * 0.3) + 0.015 * sin(uTime * 4.7 + p.x * 9.0);
    p += n * w * clamp(p.y * 2.0, 0.0, 1.0);
  }
#endif
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(p, 1.0);
  vec3 worldNormal = normalize(mat3(model) * n);
  vec4 clip = uViewProjection * world;
#ifdef GLOOP_OUTLINE
  vec4 nclip = uViewProjection * vec4(worldNormal, 0.0);
  vec2 dir = nclip.xy;
  float len = length(dir);
  if (len > 1e-5) clip.xy += dir / len * uOutline * 2.0 / uViewport * clip.w;
#endif
  gl_Position = clip;
  vec4 c = slot == 0 ? iColor : slot == 1 ? iAccent : slot == 2 ? iDetail
         : slot == 3 ? vec4(0.17, 0.17, 0.23, 1.0) : slot == 4 ? vec4(0.98, 0.98, 0.98, 1.0) : vec4(0.95, 0.78, 0.63, 1.0);
#if GLOOP_STYLE == 2
  c = iColor;
#endif
#ifdef GLOOP_OUTLINE
  // The hull: a darker tint of the object, not black.
  vColor = vec4(c.rgb * 0.32 + vec3(0.02, 0.02, 0.05), 1.0);
#else
  vColor = c;
#endif
  float rim = slot < 3 ? 1.0 : 0.3;
#if GLOOP_STYLE == 1 || GLOOP_STYLE == 3
  vNormal = worldNormal;
  vWorld = world.xyz;
  vRim = rim;
#endif
#if GLOOP_STYLE == 3
  vDissolve = aExtra.w;
  vNoiseAt = world.xyz * 6.0;
#endif
#if GLOOP_STYLE == 0 || GLOOP_STYLE == 2
  vec3 hemi = mix(uGround, uSky, worldNormal.y * 0.5 + 0.5) * 0.55;
  float ndl = dot(worldNormal, uLight);
#endif
#if GLOOP_STYLE == 2
  vWorld = world.xyz;
  vTone = iAccent.rgb;
  float bands = 0.45 * smoothstep(-0.1, 0.05, ndl) + 0.55 * smoothstep(0.35, 0.5, ndl);
  vLit = (hemi + kKey * (0.12 + 0.42 * bands)) * 0.94;
#endif
#if GLOOP_STYLE == 0
  vLit = hemi;
  float facing = max(dot(worldNormal, normalize(uEye - world.xyz)), 0.0);
  vShade = vec3(ndl, facing, rim * smoothstep(-0.2, 0.3, worldNormal.y + 0.3));
#endif
}
)";

// Must be built with the same GLOOP_STYLE as kLookVertex, since the two declare their shared
// variables under the same tests. The key light's steps are repeated there for floors, so change
// both together: an angle value below -0.1 gives 0.12 of the key colour, 0.2 gives 0.12 + 0.42 *
// 0.45 = 0.309, and 0.5 or more gives 0.54. Dissolving comes before the outline branch, so the
// hull gets holes as well; a value of 0 keeps every pixel and 0.3 drops those whose noise is under
// 0.3. Jelly normals are normalised again because interpolation shortens them.
inline constexpr const char* kLookFragment = R"(#version 300 es
precision highp float;
precision highp int;
in vec4 vColor;
#if GLOOP_STYLE == 1 || GLOOP_STYLE == 3
in vec3 vNormal;
in vec3 vWorld;
in float vRim;
uniform vec3 uEye;
uniform vec3 uLight;        // towards the key light
uniform vec3 uSky;
uniform vec3 uGround;
#endif
#if GLOOP_STYLE == 2
in vec3 vWorld;
in vec3 vTone;
#endif
#if GLOOP_STYLE == 0 || GLOOP_STYLE == 2
in vec3 vLit;
#endif
#if GLOOP_STYLE == 0
in vec3 vShade;
#endif
#if GLOOP_STYLE == 3
in float vDissolve;
in vec3 vNoiseAt;
#endif
out vec4 outColor;

const vec3 kKey = vec3(1.0, 0.95, 0.85);

#if GLOOP_STYLE == 3
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float noise(vec3 p) {
  vec3 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y);
  float b = mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y);
  return mix(a, b, f.z);
}
#endif

void main() {
#if GLOOP_STYLE == 3
  // Only the tentacles' programs may throw pixels away: a shader that can discard keeps the
  // software rasteriser from testing depth first, so every hidden pixel would be shaded.
  if (vDissolve > 0.0 && noise(vNoiseAt) < vDissolve) discard;
#endif
#if defined(GLOOP_OUTLINE) || GLOOP_STYLE == 4
  outColor = vColor;
#elif GLOOP_STYLE == 2
  // Floor tiles: two close tones in a checker with soft grout.
  vec2 tile = vWorld.xz * 0.5;
  vec2 cell = floor(tile);
  float checker = mod(cell.x + cell.y, 2.0);
  vec3 base = mix(vColor.rgb, vTone, checker * 0.9);
  vec2 f = abs(fract(tile) - 0.5);
  float grout = smoothstep(0.47, 0.5, max(f.x, f.y));
  outColor = vec4(base * (1.0 - 0.08 * grout) * vLit, 1.0);
#elif GLOOP_STYLE == 0
  float ndl = vShade.x;
  float bands = 0.45 * smoothstep(-0.1, 0.05, ndl) + 0.55 * smoothstep(0.35, 0.5, ndl);
  vec3 lit = vColor.rgb * (vLit + kKey * (0.12 + 0.42 * bands));
  float edge = 1.0 - vShade.y;
  edge *= edge;
  lit += vec3(1.0, 0.97, 0.9) * (edge * edge * 0.25 * vShade.z);
  outColor = vec4(lit, 1.0);
#else
  // Jelly: a brighter see-through edge and one glossy highlight, worked out per pixel because
  // the highlight is smaller than the body's triangles.
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uEye - vWorld);
  vec3 base = vColor.rgb;
  float ndl = dot(n, uLight);
  float bands = 0.45 * smoothstep(-0.1, 0.05, ndl) + 0.55 * smoothstep(0.35, 0.5, ndl);
  vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 lit = base * (hemi * 0.55 + kKey * (0.12 + 0.42 * bands));
  float edge = 1.0 - max(dot(n, v), 0.0);
  float fres = edge * edge * sqrt(edge);
  lit = mix(lit, vec3(0.85, 1.0, 0.75) * base * 1.4, fres * 0.55 * vRim);
  vec3 h = normalize(uLight + v);
  float gloss = smoothstep(0.975, 0.99, dot(n, h));
  lit += vec3(gloss * 0.45 * vRim);
  outColor = vec4(lit, 1.0);
#endif
}
)";

// Blob shadows: a soft dark disc on the ground under each standing thing.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iShadow;   // x, z, radius, ground height
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
  vec3 p = vec3(iShadow.x, iShadow.w + 0.03, iShadow.y) + vec3(aPosition.x, 0.0, aPosition.z) * iShadow.z * 2.0;
  vUv = aPosition.xz * 2.0;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The distance is 0 at the disc's middle and 1 at its radius, which is also the middle of each
// side of the quad. Alpha holds at 0.42 out to 0.35, is 0.21 halfway down the fade at 0.675, and
// reaches zero at 1, so the square never shows; the corners, at about 1.41, are fully clear. A
// wider fade would be cut off by the quad's sides. The colour is not multiplied by alpha, so the
// blend has to use source alpha and one minus source alpha.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 outColor;
void main() {
  float d = length(vUv);
  float a = (1.0 - smoothstep(0.35, 1.0, d)) * 0.42;
  outColor = vec4(0.12, 0.1, 0.22, a);
}
)";

// The hit vignette and other full-screen tints.
inline constexpr const char* kScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coordinates are rescaled to run from -1 to 1 across the screen, so the clear middle is an oval
// that follows the screen's shape. The factor 1.1 makes the tint come in sooner at the top and
// bottom. At full intensity the alpha is 0 in the centre, about 0.5 at the middle of the left and
// right sides, 0.65 at the middle of the top and bottom, and 0.85 in the corners. The alpha of
// uColor is ignored; strength comes from uIntensity alone, and the output needs source-alpha
// blending.
inline constexpr const char* kVignetteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform float uIntensity;
out vec4 outColor;
void main() {
  vec2 d = (vUv - 0.5) * 2.0;
  float edge = smoothstep(0.55, 1.35, length(d * vec2(1.0, 1.1)));
  outColor = vec4(uColor.rgb, edge * uIntensity * 0.85);
}
)";

// The interface: signed-distance rounded boxes, rings, diamonds and soft shadows, and glyphs.
// Built twice: whole for the few stars, diamonds and triangles, and lean (GLOOP_UI_LEAN) for
// everything else, because the software rasteriser pays for every branch on every pixel.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out vec4 vShape;
void main() {
  vLocal = aLocal; vHalf = aHalf; vColor = aColor; vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape holds corner radius, shape number, softness and ring width. Shape 1 reads vLocal as atlas
// coordinates; the others measure it from the box's centre and turn a signed distance, negative
// inside, into alpha over one unit. A ring lies wholly inside its box: with width 4, distances 0
// and -4 are its edges and -2 its middle. A shadow fades from -softness to +softness, so softness
// must be above zero and the quad must reach past the box. In the lean build shapes 4, 5 and 6
// come out as boxes, so they need the whole program.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 outColor;
float box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#ifndef GLOOP_UI_LEAN
// A five-pointed star of outer radius r pointing up; rf sets how deep its notches are.
float star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
#endif
void main() {
  int shape = int(vShape.y + 0.5);
  float alpha;
  if (shape == 1) {
    alpha = texture(uAtlas, vLocal).r;
  } else {
    float d;
#ifndef GLOOP_UI_LEAN
    if (shape == 4) {
      vec2 q = abs(vLocal) / vHalf;
      d = (q.x + q.y - 1.0) * min(vHalf.x, vHalf.y) * 0.7;
    } else if (shape == 5) {
      // A triangle pointing up, filling its box.
      vec2 q = vLocal / vHalf;
      float side = (abs(q.x) * 2.0 + q.y - 1.0) * 0.4472;
      d = max(side, -q.y - 1.0) * min(vHalf.x, vHalf.y);
    } else if (shape == 6) {
      d = star(vLocal, min(vHalf.x, vHalf.y), 0.45);
    } else
#endif
    {
      d = box(vLocal, vHalf, vShape.x);
    }
    if (shape == 2) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
    if (shape == 3) alpha = 1.0 - smoothstep(-vShape.z, vShape.z, d);
    else alpha = clamp(0.5 - d, 0.0, 1.0);
  }
  outColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace gloop::shaders
