#pragma once
// Physics layers (GameObject::layer, 0..31) as bit masks, and the matrix that says which layers touch.

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask holding only layer (0..31).
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << (static_cast<unsigned>(layer) & 31u);
}

// Symmetric table of which layers collide; every pair does until changed.
class LayerMatrix {
  public:
    LayerMatrix() {
        for (LayerMask& row : rows_) row = kAllLayers;
    }
    // True when objects on layers a and b (0..31) collide.
    bool Collides(int a, int b) const { return (rows_[Index(a)] & LayerBit(b)) != 0; }
    // Lets layers a and b collide or pass through each other (both directions).
    void Set(int a, int b, bool collide) {
        if (collide) {
            rows_[Index(a)] |= LayerBit(b);
            rows_[Index(b)] |= LayerBit(a);
        } else {
            rows_[Index(a)] &= ~LayerBit(b);
            rows_[Index(b)] &= ~LayerBit(a);
        }
    }
    // Every layer that collides with layer a.
    LayerMask Row(int a) const { return rows_[Index(a)]; }

  private:
    static unsigned Index(int layer) { return static_cast<unsigned>(layer) & 31u; }
    LayerMask rows_[32];
};

}  // namespace engine
