#pragma once
// GLSL of the UI pass: screen-space quads for images (tinted textures, rounded corners with an
// antialiased edge, radial fill) and for text (coverage from a single-channel glyph atlas).

namespace engine::shaders {

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius (local units), mode (0 image, 1 text, 2 plain colour).
// vFill: amount, 1 for a radial fill clockwise from the top.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Plain colours (most panels and every backdrop) skip the filtered fetch, the costliest step of a
    // pixel for a software rasteriser.
    vec4 color = vColor;
    if (vShape.w < 1.5) {
        vec4 t = texture(uTexture, vUv);
        color = vShape.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    }
    float radius = vShape.z;
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - (vShape.xy - vec2(radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float aa = max(fwidth(d), 1e-4);
        color.a *= clamp(0.5 - d / aa, 0.0, 1.0);
    }
    if (vFill.y > 0.5) {
        float turn = fract(atan(vLocal.x, vLocal.y) / 6.28318530718 + 1.0);
        if (turn > vFill.x) discard;
    }
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";

// Plain colour quads without rounded corners or a fill (backdrops, bars, most panels): the colour is the
// only value a pixel interpolates, which a software rasteriser pays for per value and per pixel.
inline constexpr const char* kUiPlainVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::shaders
