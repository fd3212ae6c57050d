#pragma once
// Runs the UI layout once a frame in phase 5, before the tweens and animators: every outermost
// layout group or content-size fitter lays out its subtree top-down (a fitter sizes its element,
// a group places its children, then the same for each child). A subtree is laid out again only
// when something it depends on changed since its last layout: its shape (objects, activity,
// components), a text, a rect's placement, a group's, fitter's or element's settings, the
// measuring renderer. Which subtrees exist and what they hold is worked out again only when the
// world's watched structure stamp moved (objects outside the UI switching on and off leave it).
// The values they read are compared only in frames after one of them was set (their setters count
// changes in layoutInputs, and the rects laid out count their moves there too): a frame in which
// nothing a layout reads changed costs a few comparisons.
// rebuild() lays out a subtree at once, for builders and tests that read the layout before the
// next frame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class Behaviour;
class GameObject;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class RenderSystem;
class Text;
class UiSystem;
class World;

class LayoutSystem final : public System {
public:
    explicit LayoutSystem(World& world) : world_(world) {}
    int order() const override { return 5; }
    void onLateUpdate() override;

    void add(Behaviour& driver);
    /// Lays out `root` and everything below it now.
    static void rebuild(RectTransform& root);

private:
    struct Entry {
        Ref<Behaviour> driver;
        // The world's watched structure stamp when twin, outermost and the parts below were worked
        // out: while it reads the same, none of them can have changed.
        std::uint64_t checked = ~std::uint64_t{0};
        bool twin = false;
        std::uint64_t ancestry = 0;  // the chain above, when `outermost` was worked out
        bool outermost = false;
        std::uint64_t shape = 0;     // the subtree, when the parts below were gathered
        Ref<RectTransform> root;
        std::vector<Ref<RectTransform>> rects;
        std::vector<Ref<Text>> texts;
        std::vector<Ref<LayoutGroup>> groups;
        std::vector<Ref<ContentSizeFitter>> fitters;
        std::vector<Ref<LayoutElement>> elements;
        std::uint64_t inputs = 0;    // what the last layout produced and read
        bool laidOut = false;
        // When `inputs` was last taken: the layout change count, the measurer and output size, and
        // which parts were alive and enabled. While all of these read the same, so do the inputs
        // (every value in them is set through a counting setter).
        std::uint64_t takenAt = ~std::uint64_t{0};
        const void* takenMeasurer = nullptr;
        Vector2 takenOutput;
        std::uint64_t live = 0;
    };
    std::uint64_t inputsOf(const Entry& e) const;
    /// Which of an entry's parts are alive and enabled: the inputs not counted by setters.
    static std::uint64_t liveOf(const Entry& e);
    /// Takes the entry's inputs as they are now.
    void take(Entry& e, const void* measurer, Vector2 output) const;
    /// Also marks every object it visits as watched (World::watchedStructureStamp).
    static void gather(GameObject& go, Entry& e);
    /// Gathers the parts below `go` again when the subtree's shape changed (or was never laid out).
    /// True when it gathered them.
    static bool regatherIfReshaped(Entry& e, GameObject& go);

    /// Everything outside the entries that a layout can depend on, as of the end of a pass.
    struct Watch {
        std::uint64_t changes = 0;
        std::uint64_t structure = 0;
        const void* measurer = nullptr;
        Vector2 output;
        bool operator==(const Watch&) const = default;
    };
    Watch watchNow() const;

    World& world_;
    mutable RenderSystem* renderSystem_ = nullptr;
    mutable UiSystem* uiSystem_ = nullptr;
    std::vector<Entry> entries_;
    Watch seen_;
    bool seenValid_ = false;
};

} // namespace engine
