/*
 * Holds the scene program's two stages as GLSL 3.30 text. The vertex stage places each instance
 * and passes world position, normal, uv and colour on; the fragment stage shades and fogs them.
 */
#pragma once
// GLSL of the 3D pass: instanced shapes lit by one directional light with hemisphere ambient, a soft
// highlight and distance fog; sprites and unlit items skip the lighting.

namespace engine::shaders {

// The attribute locations must match the pointers set by GlMesh: 0 to 2 per vertex, 3 to 11 per
// instance. The v flip comes after tiling, so it mirrors the repeated coordinate.
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iTiling;
layout(location = 9) in vec4 iNormal0;
layout(location = 10) in vec4 iNormal1;
layout(location = 11) in vec4 iNormal2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out float vUnlit;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vec2 uv = aUv * iTiling.xy;
    vUv = iTiling.w > 0.5 ? vec2(uv.x, 1.0 - uv.y) : uv;
    vColor = iColor;
    vUnlit = iTiling.z;
    gl_Position = uViewProj * world;
}
)";

// Back faces flip their normal, so both sides of a double-sided item are lit. Ambient blends by
// the normal's y: 1 gives pure sky, 0 an even mix, -1 pure ground. Fog grows with distance and
// covers unlit items too: density 0.01 at distance 100 gives 1 - exp(-1), about 0.63. Alpha is
// left alone by both.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
    // Plain colours skip the texture fetch, which is the costliest step for a software rasteriser.
    vec4 base = uTextured ? vColor * texture(uTexture, vUv) : vColor;
    vec3 color = base.rgb;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -uLightDir;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uCameraPos - vWorld);
        float highlight = max(dot(n, normalize(toLight + toEye)), 0.0);
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;  // ^32, without pow
        highlight *= 0.18 * step(0.0, diffuse);
        color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight;
    }
    float distance = length(uCameraPos - vWorld);
    float fog = 1.0 - exp(-uFog.a * distance);
    color = mix(color, uFog.rgb, clamp(fog, 0.0, 1.0));
    fragColor = vec4(color, base.a);
}
)";

}  // namespace engine::shaders
