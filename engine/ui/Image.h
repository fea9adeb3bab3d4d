#pragma once
// A picture on the canvas: a sprite by asset name (the renderer resolves "star" to its texture; an empty
// name draws a plain rectangle in the colour), stretched over the rectangle or, when preserveAspect is
// on, fitted inside it. Filled images draw only fillAmount of themselves (progress bars, radial timers).
// A corner radius rounds the rectangle's corners.

#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Image>& type);

    enum class Type : int { Simple = 0, Filled = 1 };
    // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Fraction drawn when Filled, 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Canvas units; 0 for square corners. Negative values are taken as 0.
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius > 0.0f ? radius : 0.0f; }

  private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
};
CD_ENUM(Image::Type, Simple, Filled)
CD_ENUM(Image::FillMethod, Horizontal, Vertical, Radial360)

}  // namespace engine
