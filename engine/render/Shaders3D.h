#pragma once
// GLSL of the 3D pass: instanced shapes lit by one directional light with hemisphere ambient, a soft
// highlight and fog by view depth; sprites and unlit items skip the lighting. Light is worked out per
// corner, fog and the texture per pixel.

namespace engine::shaders {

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
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
out vec2 vUv;
out vec4 vFront;
out vec3 vBack;
out vec2 vHighlightFog;

// Ambient and sunlight on a surface facing n.
vec3 Light(vec3 n, vec3 toLight) {
    return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, toLight), 0.0);
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec2 uv = aUv * iTiling.xy;
    vUv = iTiling.w > 0.5 ? vec2(uv.x, 1.0 - uv.y) : uv;
    vec3 toCamera = uCameraPos - world.xyz;
    // Fog by depth along the view: linear across a triangle, so one exp2 a pixel is exact even on the
    // ground's long faces. Stored as the exponent, negative.
    float fogExponent = -uFog.a * 1.44269504 * dot(-toCamera, uCameraForward);
    if (iTiling.z > 0.5 && iTiling.z < 1.5) {
        vFront = iColor;
        vBack = iColor.rgb;
        vHighlightFog = vec2(0.0, fogExponent);
    } else {
        // The shapes are low-poly with flat faces, where light from a distant sun is the same at every
        // point of a face: it is worked out here, once a corner, rather than once a pixel.
        vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
        vec3 toLight = -uLightDir;
        vFront = vec4(iColor.rgb * Light(n, toLight), iColor.a);
        vBack = iColor.rgb * Light(-n, toLight);
        float highlight = max(dot(n, normalize(toLight + normalize(toCamera))), 0.0);
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;
        highlight *= highlight;  // ^32, without pow
        // A highlight worked out at the corners of a long face would smear over all of it: items that
        // large (the ground, the roads) are drawn matte.
        float glossy = iTiling.z < 1.5 ? 0.18 : 0.0;
        vHighlightFog = vec2(highlight * glossy * step(0.0, dot(n, toLight)), fogExponent);
    }
    gl_Position = uViewProj * world;
}
)";

// The per-pixel work is kept to what a software rasteriser must do: one texture fetch for textured
// items, the lit colour of the facing side, the highlight, and one exp2 for the fog.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vFront;
in vec3 vBack;
in vec2 vHighlightFog;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uLightColor;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
    vec4 base = uTextured ? texture(uTexture, vUv) : vec4(1.0);
    vec3 lit = gl_FrontFacing ? vFront.rgb : vBack;
    vec3 color = base.rgb * lit + uLightColor * vHighlightFog.x;
    color = mix(uFog.rgb, color, exp2(vHighlightFog.y));
    fragColor = vec4(color, vFront.a * base.a);
}
)";

}  // namespace engine::shaders
