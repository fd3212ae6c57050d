#pragma once
// Sizes its own element to what it holds along the chosen axes: the minimum or the preferred
// size LayoutElement::sizeOf reports (a label as wide as its words, a pill as wide as its icon and
// label). The pivot stays put, so a pill anchored at its left grows to the right.
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class ContentSizeFitter final : public Behaviour {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit() const { return horizontalFit_; }
    void setHorizontalFit(Fit f) { layoutInputs::change(horizontalFit_, f); }
    Fit verticalFit() const { return verticalFit_; }
    void setVerticalFit(Fit f) { layoutInputs::change(verticalFit_, f); }

    /// Applies the fit now.
    void fit();

    void awake() override;

private:
    Fit horizontalFit_ = Fit::Unconstrained;
    Fit verticalFit_ = Fit::Unconstrained;
};

} // namespace engine
