/*
 * Walks the scene tree once and turns it into a flat list of draw items, then picks and orders
 * those items for each camera. Collect fills the items, cameras and light through Walker, which
 * multiplies matrices on the way down so that each object gets its world transform. Order runs
 * after Collect and hands out indices into that list, so they mean nothing once Collect has run
 * again. Order is const but writes the shared scratch array distances_, so two calls on one list
 * must not overlap.
 */
#include "engine/graphics/RenderList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

const std::string kNoTexture;

// Radius of a sphere around the unit cube [-0.5, 0.5]^3 after the model matrix, so every unit shape fits.
float BoundingRadius(const glm::mat4& model) {
    // Half the diagonal of the scaled cube, taken from the lengths of the three axis columns,
    // which rotation leaves unchanged. A 2 x 3 x 6 box gives 0.5 * sqrt(4 + 9 + 36) = 3.5.
    return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

// The camera's view volume as planes in view space (looking down -Z), for sphere tests.
struct Frustum {
    Frustum(const Camera& camera, float aspect)
        : nearPlane(camera.nearClipPlane), farPlane(camera.farClipPlane) {
        const float tanV = camera.TanHalfFieldOfView();
        // A viewport without a positive aspect is treated as square.
        const float tanH = tanV * (aspect > 0.0f ? aspect : 1.0f);
        // Normals point out of the volume, and the planes pass through the eye, so they need no
        // offset. Unit length makes the dot product in Touches a real distance that can be
        // compared with a radius.
        sides = {glm::normalize(glm::vec3(1.0f, 0.0f, tanH)), glm::normalize(glm::vec3(-1.0f, 0.0f, tanH)),
                 glm::normalize(glm::vec3(0.0f, 1.0f, tanV)), glm::normalize(glm::vec3(0.0f, -1.0f, tanV))};
    }
    bool Touches(const glm::vec3& centre, float radius) const {
        const float depth = -centre.z;
        if (depth + radius < nearPlane || depth - radius > farPlane) return false;
        for (const glm::vec3& n : sides) {
            // With tanH = 1, a centre at (3, 0, -1) lies about 1.41 outside the right plane:
            // radius 1 is rejected, radius 2 is kept. A sphere near a corner may pass without
            // being visible, which costs a draw but loses nothing.
            if (glm::dot(centre, n) > radius) return false;
        }
        return true;
    }
    float nearPlane, farPlane;
    std::array<glm::vec3, 4> sides;
};

struct Walker {
    std::vector<RenderItem>& items;
    std::vector<Camera*>& cameras;
    Light*& light;

    void Visit(const GameObject& object, const glm::mat4& parentWorld) {
        // Returning here also skips the whole subtree below the object.
        if (!object.activeInHierarchy() || object.destroyQueued()) return;
        const Transform& t = object.transform();
        // One matrix product per object instead of walking the parents for every component.
        const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                glm::mat4_cast(t.localRotation()) *
                                glm::scale(glm::mat4(1.0f), t.localScale());
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            Component* c = component.get();
            if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
                AddMesh(*mesh, world, object.layer());
            } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                AddSprite(*sprite, world, object.layer());
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                cameras.push_back(camera);
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                // The walk is depth first with parents before children, so the first light met in
                // that order wins.
                if (!light) light = l;
            }
        }
        for (const Transform* child : t.children()) Visit(child->gameObject(), world);
    }

    void AddMesh(const MeshRenderer& r, const glm::mat4& world, int layer) {
        if (r.shape == MeshShape::TriangleMesh && (!r.mesh() || r.mesh()->indices.empty())) return;
        RenderItem item;
        item.shape = r.shape;
        item.meshRenderer = &r;
        // A mesh plane is sized by x and z. Its size.y is ignored, and the 1 keeps a zero there
        // from flattening the matrix.
        const glm::vec3 scale = r.shape == MeshShape::Plane ? glm::vec3(r.size.x, 1.0f, r.size.z) : r.size;
        item.model = glm::scale(world, scale);
        item.color = r.color();
        item.texture = &r.texture;
        item.tiling = r.textureTiling;
        item.layer = layer;
        item.translucent = r.translucent;
        item.doubleSided = r.shape == MeshShape::Plane || r.shape == MeshShape::TriangleMesh;
        items.push_back(item);
    }

    void AddSprite(const SpriteRenderer& s, const glm::mat4& world, int layer) {
        RenderItem item;
        item.shape = MeshShape::Plane;
        item.model = glm::scale(world, glm::vec3(s.size, 1.0f));
        item.color = s.color();
        item.texture = &s.sprite;
        item.layer = layer;
        item.translucent = true;
        item.sprite = true;
        item.doubleSided = s.doubleSided;
        items.push_back(item);
    }
};

}  // namespace

void RenderList::Collect(const Scene& scene) {
    items_.clear();
    cameras_.clear();
    // Must be reset before the walk: Walker only fills a null light, so last frame's pointer would
    // otherwise stay.
    light_ = nullptr;
    Walker walker{items_, cameras_, light_};
    for (GameObject* root : scene.Roots()) walker.Visit(*root, glm::mat4(1.0f));
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Order dereferences the texture name when it builds its sort key, so a null must not remain.
    for (auto& item : items_) {
        if (!item.texture) item.texture = &kNoTexture;
    }
}

void RenderList::Order(const Camera& camera, float aspect, std::vector<std::uint32_t>& opaque,
                       std::vector<std::uint32_t>& translucent) const {
    opaque.clear();
    translucent.clear();
    const glm::mat4 view = camera.ViewMatrix();
    const Frustum frustum(camera, aspect);
    // Indexed by item, not by position in the translucent list. Slots of opaque or skipped items
    // hold leftovers, and the sort never reads them.
    distances_.resize(items_.size());
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const RenderItem& item = items_[i];
        if (!camera.DrawsLayer(item.layer)) continue;
        const glm::vec3 centre(view * item.model[3]);
        // A triangle mesh may reach beyond the unit cube, so the radius does not bound it and it
        // is kept whatever its position.
        if (item.shape != MeshShape::TriangleMesh && !frustum.Touches(centre, BoundingRadius(item.model)))
            continue;
        if (item.translucent) {
            // Distance of the item's centre along the view direction (view space looks down -Z).
            distances_[i] = -centre.z;
            translucent.push_back(i);
        } else {
            opaque.push_back(i);
        }
    }
    // The renderer counts only for triangle meshes; other shapes leave it null so that different
    // renderers with equal shape, texture and sidedness become neighbours. Texture names compare
    // by content, not by address.
    const auto key = [this](std::uint32_t i) {
        const RenderItem& d = items_[i];
        return std::make_tuple(
            static_cast<int>(d.shape),
            d.meshRenderer && d.shape == MeshShape::TriangleMesh ? d.meshRenderer : nullptr,
            std::string_view(*d.texture), d.doubleSided);
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&key](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    // Blending needs what lies behind to be drawn first: distances 2, 9, 5 come out as 9, 5, 2.
    // Equal distances keep the order of collection.
    std::stable_sort(translucent.begin(), translucent.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return distances_[a] > distances_[b]; });
}

}  // namespace engine
