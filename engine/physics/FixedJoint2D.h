#pragma once
// A weld: holds the own body at its pose relative to the connected body. Rigid by default
// (frequency 0); give it a frequency to make it springy. Usually given a break force, so that a
// hard hit tears the parts apart.
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D final : public Joint2D {
public:
    /// Hz; 0 is rigid.
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;

private:
    void applySpring();

    float frequency_ = 0;
    float dampingRatio_ = 0;
};

} // namespace engine
