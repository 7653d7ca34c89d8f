/*
 * Holds the GLSL text of the renderer's programs, built on one prelude that carries the camera's
 * uniform block and the haze, tone and sky functions. Macros defined ahead of the text pick what
 * is compiled: LAMPS is also an array size and loop bound, and SKINNED needs MAX_BONES. For a lit
 * surface the vertex stage works out sun and ambient light, and the pixel stage adds shadowed sun
 * and lamps, then applies ToScreen, alpha, texture and haze in that order. Surface colours leave
 * premultiplied, so their haze is weighted by alpha too. The uniforms u_finish, u_uvTransform and
 * u_matrix change meaning from shader to shader.
 */
#include "engine/render/gl/shaders.h"

namespace Drevolt::Gl::Shaders {

const std::string_view kPrelude = R"glsl(
precision highp float;
precision highp int;
precision highp sampler2DShadow;

#ifdef VERTEX
#define PASS out
#else
#define PASS in
out vec4 o_color;
#endif

// Mirrors ViewBlock.
layout(std140) uniform View {
    mat4 u_viewProjection;
    mat4 u_nearShadow;
    mat4 u_farShadow;
    vec4 u_shadowTexel; // metres in the near map, metres in the far map, share of either
    vec4 u_eye;
    vec4 u_toSun;
    vec4 u_sunColor;
    vec4 u_ambientSky;
    vec4 u_ambientEquator;
    vec4 u_ambientGround;
    vec4 u_zenith;
    vec4 u_horizon;
    vec4 u_reflection;
    vec4 u_air; // haze density, fog density
};

// How much of a surface shows through the air in front of it.
float Clarity(float depth) {
    float fog = depth * u_air.y;
    return exp2(-1.44 * (depth * u_air.x + fog * fog));
}

// Rolls bright light off, so that sunlit snow keeps its facets.
vec3 ToScreen(vec3 light) {
    vec3 over = max(light - 0.7, 0.0);
    return sqrt(light - over + over / (1.0 + over * 3.3));
}

vec3 SkyGradient(float height) {
    float low = 1.0 - clamp(height, 0.0, 1.0);
    return mix(u_zenith.rgb, u_horizon.rgb, low * low * low);
}
)glsl";

// Faces are flat, so sun and ambient light are exact at the vertices; only shadows and lamps need the pixel.
const std::string_view kSurface = R"glsl(
#if defined(LAMPS) || defined(WATER)
#define NEEDS_WORLD
#endif

#ifndef DEPTH_ONLY
PASS vec4 v_color;
#endif
#ifdef SHADOWED
PASS vec3 v_sunlight;
PASS vec3 v_nearShadow;
PASS vec3 v_farShadow;
#endif
#ifdef TEXTURED
PASS vec2 v_uv;
#endif
#ifdef NEEDS_WORLD
PASS vec3 v_world;
#endif
#ifdef LAMPS
PASS vec3 v_normal;
PASS vec3 v_albedo;
#endif
#ifdef GRAIN
PASS vec3 v_cell;
#endif

uniform vec4 u_finish; // glow, gloss, grain, grain cells a unit
uniform vec4 u_uvTransform;

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_normalGlow;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_skinTint;

uniform vec4 u_tints[4];
uniform vec4 u_windowLight;
#ifdef SKINNED
uniform mat3x4 u_pose[MAX_BONES];
#else
uniform mat3x4 u_pose[1];
#endif

void main() {
#ifdef SKINNED
    float second = a_skinTint.z / 255.0;
    mat3x4 pose = u_pose[int(a_skinTint.x)] * (1.0 - second) + u_pose[int(a_skinTint.y)] * second;
#else
    mat3x4 pose = u_pose[0];
#endif
    vec3 world = vec4(a_position, 1.0) * pose;
    gl_Position = u_viewProjection * vec4(world, 1.0);
#ifndef DEPTH_ONLY
    float slot = a_skinTint.w;
    vec4 paint = a_color * (slot < 1.5 ? (slot < 0.5 ? u_tints[0] : u_tints[1]) : (slot < 2.5 ? u_tints[2] : u_tints[3]));
#ifdef TEXTURED
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#endif
#ifdef NEEDS_WORLD
    v_world = world;
#endif
#if defined(UNLIT) || defined(WATER)
    v_color = paint;
#else
    vec3 albedo = paint.rgb * paint.rgb;
    vec3 normal = normalize(vec4(a_normalGlow.xyz, 0.0) * pose + 1e-9);
    vec3 ambient = mix(u_ambientEquator.rgb, normal.y > 0.0 ? u_ambientSky.rgb : u_ambientGround.rgb, abs(normal.y));
    float facing = dot(normal, u_toSun.xyz);
    // A little more of it from one side keeps two shaded walls from melting into one.
    ambient *= 1.0 + 0.22 * dot(normal.xz, u_toSun.zx * vec2(1.0, -1.0));
    float sheen = max(dot(normal, normalize(normalize(u_eye.xyz - world) + u_toSun.xyz)), 0.0);
    sheen *= sheen;
    sheen *= sheen;
    vec3 sunlight = (albedo + sheen * sheen * u_finish.y) * u_sunColor.rgb * max(facing, 0.0);
    vec3 glow = (albedo * u_finish.x + u_windowLight.rgb) * a_normalGlow.w;
    v_color = vec4(albedo * ambient + glow, paint.a);
#ifdef SHADOWED
    v_sunlight = sunlight;
    vec3 lift = normal * (2.2 - facing);
    v_nearShadow = (u_nearShadow * vec4(world + lift * u_shadowTexel.x, 1.0)).xyz;
    v_farShadow = (u_farShadow * vec4(world + lift * u_shadowTexel.y, 1.0)).xyz;
#else
    v_color.rgb += sunlight;
#endif
#ifdef LAMPS
    v_normal = normal;
    v_albedo = albedo;
#endif
#ifdef GRAIN
    v_cell = a_position * u_finish.w + 0.5 - a_normalGlow.xyz * 0.25;
#endif
#endif
#endif
}

#elif defined(DEPTH_ONLY)
void main() {}

#else
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform float u_coverage; // 0 adds the colour to what is behind, 1 covers it

#ifdef SHADOWED
// The near map is the left half of the texture and the far map the right, so one look-up serves both.
float Sunlit() {
    bool isNear = max(abs(v_nearShadow.x), abs(v_nearShadow.y)) < 0.99;
    vec3 at = isNear ? v_nearShadow : v_farShadow;
    float beyond = clamp(max(abs(v_farShadow.x), abs(v_farShadow.y)) * 10.0 - 8.9, 0.0, 1.0);
    at = at * vec3(0.25, 0.5, 0.5) + vec3(isNear ? 0.25 : 0.75, 0.5, 0.5);
#ifdef SOFT_SHADOWS
    vec3 across = vec3(0.4, 0.3, 0.0) * u_shadowTexel.z;
    vec3 along = vec3(-0.15, 0.8, 0.0) * u_shadowTexel.z;
    float lit = 0.25 * (textureLod(u_shadowMap, at + across, 0.0) + textureLod(u_shadowMap, at - across, 0.0) +
                        textureLod(u_shadowMap, at + along, 0.0) + textureLod(u_shadowMap, at - along, 0.0));
#else
    float lit = textureLod(u_shadowMap, at, 0.0);
#endif
    return max(lit, beyond);
}
#endif

#ifdef LAMPS
uniform mat3x4 u_lamps[LAMPS]; // position and 1 / range^2; colour and cone offset; cone axis

vec3 LampLight() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 toLamp = u_lamps[i][0].xyz - v_world;
        float square = dot(toLamp, toLamp) + 1e-4;
        toLamp *= inversesqrt(square);
        float reach = max(1.0 - square * u_lamps[i][0].w, 0.0);
        float cone = clamp(dot(toLamp, u_lamps[i][2].xyz) + u_lamps[i][1].w, 0.0, 1.0);
        sum += u_lamps[i][1].rgb * (reach * reach * reach * cone * max(dot(v_normal, toLamp) * 0.85 + 0.15, 0.0));
    }
    // Lamps add up, and night-vision goggles turn them up fourfold: roll the brightest off, keeping the hue, so the
    // ground under a lamp keeps its colour instead of burning white.
    float peak = max(sum.r, max(sum.g, sum.b));
    return sum / (1.0 + peak * 0.4);
}
#endif

#ifdef WATER
vec4 Water(float depth) {
    vec2 at = v_world.xz * u_uvTransform.xy;
    vec2 slope = texture(u_texture, at + u_uvTransform.zw).rg +
                 texture(u_texture, at.yx * 0.37 - u_uvTransform.zw * 0.6).gr - 1.0;
    vec3 normal = normalize(vec3(slope.x, 3.0 + depth * 0.01, slope.y));
    vec3 view = normalize(v_world - u_eye.xyz);
    vec3 mirrored = reflect(view, normal);
    float grazing = 1.0 - abs(dot(view, normal));
    grazing *= grazing;
    grazing *= grazing;
    vec3 light = u_ambientSky.rgb + u_sunColor.rgb * max(dot(normal, u_toSun.xyz), 0.0);
    vec3 body = ToScreen(v_color.rgb * v_color.rgb * light);
    vec3 color = mix(body, SkyGradient(abs(mirrored.y) + 0.08) * u_reflection.rgb, 0.06 + 0.6 * grazing);
    float glint = clamp(dot(mirrored, u_toSun.xyz) * 200.0 - 199.0, 0.0, 1.0);
    return vec4(color + u_sunColor.rgb * glint * glint, mix(v_color.a, 1.0, grazing));
}
#endif

void main() {
    float depth = 1.0 / gl_FragCoord.w;
#ifdef WATER
    vec4 color = Water(depth);
#else
    vec4 color = v_color;
#ifdef SHADOWED
    color.rgb += v_sunlight * Sunlit();
#endif
#ifdef LAMPS
    color.rgb += v_albedo * LampLight();
#endif
#ifdef GRAIN
    vec3 cell = fract(floor(v_cell) * vec3(0.1031, 0.1131, 0.0973));
    float noise = fract(dot(cell, cell.yzx + 33.33) * (cell.x + cell.y + cell.z + 7.0)) - 0.5;
    color.rgb *= 1.0 + noise * u_finish.z * clamp(1.5 - depth * 0.012, 0.0, 1.0);
#endif
#ifndef UNLIT
    color.rgb = ToScreen(color.rgb);
#endif
#endif
    color.rgb *= color.a;
#if defined(TEXTURED) && !defined(WATER)
    color *= texture(u_texture, v_uv);
#endif
    color.a *= u_coverage;
    o_color = vec4(mix(u_horizon.rgb * color.a, color.rgb, Clarity(depth)), color.a);
}
#endif
)glsl";

// Haze is worked out at the corners and interpolated, which spares the pixel stage an exp2. The
// clip-space w serves as the depth, which under a perspective projection is the distance along the
// view. The horizon colour is weighted by alpha but a_color.rgb is not, so the vertex colour has
// to come premultiplied. That also lets alpha 0 stand for pure added light: a colour of 0.8 at
// Clarity 0.25 leaves as 0.2 with alpha 0, dimmed by the haze but not tinted by it. ToScreen is
// not applied, as these colours are not lit here. Attribute locations keep the numbers that
// kSurface uses.
const std::string_view kSprite = R"glsl(
PASS vec4 v_color;
PASS vec2 v_uv;

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_color = vec4(mix(u_horizon.rgb * a_color.a, a_color.rgb, Clarity(gl_Position.w)), a_color.a);
    v_uv = a_uv;
}
#else
uniform sampler2D u_texture;

void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
#endif
)glsl";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1,
// 3), one triangle that covers the screen. Its depth is the far plane, so a strict less-than test
// against a buffer cleared to 1 would reject it. The direction is normalised per pixel, since
// interpolation does not keep its length. The distance to u_toSun only makes sense if that is a
// unit vector. The disc is full up to about 0.0196 and gone at 0.021, which softens its rim; the
// halo falls to half its strength near 0.12. Both fade out between a height of 1/14 and the
// horizon. The dither, at most half an 8-bit step either way, breaks up bands in the gradient.
const std::string_view kSkyDome = R"glsl(
PASS vec3 v_direction;
uniform mat4 u_matrix; // screen to direction
uniform vec4 u_finish; // colour of the sun or moon, and the strength of its halo

#ifdef VERTEX
void main() {
    gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 1.0, 1.0);
    v_direction = (u_matrix * gl_Position).xyz;
}
#else
void main() {
    vec3 direction = normalize(v_direction);
    float away = distance(direction, u_toSun.xyz);
    float halo = u_finish.w / (1.0 + away * away * 70.0);
    float disc = clamp((0.021 - away) * 700.0, 0.0, 1.0);
    float aboveHaze = clamp(direction.y * 14.0, 0.0, 1.0);
    vec3 color = mix(SkyGradient(direction.y), u_finish.rgb, max(halo, disc) * aboveHaze);
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5;
    o_color = vec4(color + dither / 255.0, 1.0);
}
#endif
)glsl";

// Clouds and stars: shapes around the eye that fade into the sky behind them.
const std::string_view kSkyShapes = R"glsl(
PASS vec3 v_color;

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_normalGlow;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
uniform vec4 u_finish; // colour and strength
uniform vec4 u_uvTransform; // direction of the sun, in the shapes' own space

void main() {
    gl_Position = u_matrix * vec4(a_position, 1.0);
    float height = normalize(a_position).y;
    vec3 sky = SkyGradient(height);
    float lit = 0.8 + 0.17 * dot(a_normalGlow.xyz, u_uvTransform.xyz) + 0.17 * a_normalGlow.y + a_normalGlow.w;
    float strength = u_finish.a * a_color.a * min(lit, 1.0) * clamp(height * 9.0, 0.0, 1.0);
    v_color = mix(sky, u_finish.rgb * a_color.rgb, strength);
}
#else
void main() {
    o_color = vec4(v_color, 1.0);
}
#endif
)glsl";

// Copies a picture to the target, blurring along the edges it finds and never across them.
const std::string_view kSmoothEdges = R"glsl(
PASS vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D u_texture;
uniform vec4 u_uvTransform; // size of a texel

vec4 Near(vec2 texels) {
    return textureLod(u_texture, v_uv + texels * u_uvTransform.xy, 0.0);
}

float Slope(vec2 corner) {
    return dot(Near(corner).rgb - Near(-corner).rgb, vec3(0.35, 0.5, 0.15));
}

void main() {
    float rising = Slope(vec2(0.5, 0.5));
    float falling = Slope(vec2(0.5, -0.5));
    vec2 along = vec2(falling - rising, falling + rising);
    along = clamp(along / (min(abs(along.x), abs(along.y)) * 1.5 + 0.03), -2.5, 2.5) * 0.45;
    o_color = 0.5 * (Near(along) + Near(-along));
}
#endif
)glsl";

// Only the xy of u_uvTransform is used, as a scale: with 2 / 1920 in x, position 960 lands on 0,
// the middle, and 0 on the left edge at -1. Unlike kSprite, this takes colours with plain alpha
// and premultiplies them in the vertex stage, so white at alpha 0.5 goes on as 0.5 in all four
// channels. Doing it before interpolation keeps the hue of a fully transparent corner from
// bleeding into a fade. The texture scales all four channels, so its own colours must be
// premultiplied to match. Neither haze nor ToScreen touches the result, so colours show as
// authored.
const std::string_view kOverlay = R"glsl(
PASS vec4 v_color;
PASS vec2 v_uv;

#ifdef VERTEX
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform vec4 u_uvTransform; // from screen units to clip space

void main() {
    gl_Position = vec4(a_position * u_uvTransform.xy - 1.0, 0.0, 1.0);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_uv = a_uv;
}
#else
uniform sampler2D u_texture;

void main() {
#ifdef TEXTURED
    o_color = v_color * texture(u_texture, v_uv);
#else
    o_color = v_color;
#endif
}
#endif
)glsl";

} // namespace Drevolt::Gl::Shaders
