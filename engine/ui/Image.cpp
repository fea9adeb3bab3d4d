/*
 * Keeps the stored fill fraction within 0..1 by clamping on write.
 */
#include "engine/ui/Image.h"

#include "engine/math/Math.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

}  // namespace engine
