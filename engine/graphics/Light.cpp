/*
 * Takes a light's direction from its object's forward axis, and finds the scene's light by
 * searching root by root and stopping at the first active, enabled one.
 */
#include "engine/graphics/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Find(const Scene& scene) {
    for (GameObject* root : scene.Roots()) {
        for (Light* l : root->GetComponentsInChildren<Light>()) {
            if (l->isActiveAndEnabled()) return l;
        }
    }
    return nullptr;
}

}  // namespace engine
