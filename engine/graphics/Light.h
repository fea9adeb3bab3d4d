#pragma once
// A directional light (the sun) shining along its object's +Z, and the ambient light that fills the
// shadowed sides: a sky colour from above blending into a ground colour from below.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec3.hpp>

namespace engine {

class Light : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Light>& type);

    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    // Ambient light from above and from below, scaled by ambientIntensity.
    glm::vec3 ambientColor{0.55f, 0.62f, 0.75f};
    glm::vec3 groundAmbientColor{0.32f, 0.30f, 0.27f};
    float ambientIntensity = 1.0f;

    // The unit direction the light travels in world space.
    glm::vec3 direction() const;

    // The first active, enabled light of the scene; null when there is none.
    static Light* Find(const Scene& scene);
};

}  // namespace engine
