/*
 * Registers AudioListener as a component type; its pause logic is inline in the header.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(AudioListener);

}  // namespace engine
