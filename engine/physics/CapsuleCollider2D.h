#pragma once
// A capsule: `size` is the full width and height; the ends are round along `direction`.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

protected:
    void buildShapes(ShapeList& out, Vector2 scale) const override;
    const char* typeName() const override { return "CapsuleCollider2D"; }

private:
    Vector2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
