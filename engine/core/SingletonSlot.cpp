/*
 * Carries out what SingletonSlot::Claim decides for a second instance: one warning naming both
 * objects, then the removal the policy asks for, if any.
 */
#include "engine/core/SingletonSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace detail {

void DisposeDuplicate(Component& duplicate, const Component& held, Duplicates policy, std::string_view type) {
    const char* fate = policy == Duplicates::Ignore             ? "stays inert"
                       : policy == Duplicates::DestroyComponent ? "removes itself"
                                                                : "removes its object";
    Log::Warning("{} on '{}' is a second instance ('{}' is the first) and {}", type,
                 duplicate.gameObject().path(), held.gameObject().path(), fate);
    // Destroy only marks its target until the end of the frame, so the duplicate is still valid
    // when Claim returns false to its Awake.
    switch (policy) {
        case Duplicates::Ignore:
            break;
        case Duplicates::DestroyComponent:
            duplicate.scene().Destroy(duplicate);
            break;
        case Duplicates::DestroyObject:
            duplicate.scene().Destroy(duplicate.gameObject());
            break;
    }
}

}  // namespace detail
}  // namespace engine
