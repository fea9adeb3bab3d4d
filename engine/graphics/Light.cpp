/*
 * Finds the scene's light by walking the hierarchy from its roots, takes its direction from the
 * object's transform, and lists the fields that scene data can reach.
 */
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Find(const Scene& scene) {
    for (GameObject* root : scene.Roots()) {
        for (Light* l : root->GetComponentsInChildren<Light>()) {
            // With several usable lights the earliest root wins; inactive or disabled ones are
            // passed over.
            if (l->isActiveAndEnabled()) return l;
        }
    }
    return nullptr;
}

CD_REGISTER_COMPONENT(Light);

void Light::Describe(ComponentType<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("groundAmbientColor", &Light::groundAmbientColor)
        .Field("ambientIntensity", &Light::ambientIntensity);
}

}  // namespace engine
