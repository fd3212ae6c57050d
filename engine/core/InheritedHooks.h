#pragma once
// Which per-frame hooks a behaviour type leaves to Behaviour's empty defaults, seen from its
// declarations at compile time, so that the frame loop never lists its instances for them.
#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;

/// Bits naming the per-frame hooks, as the frame loop's hook lists and facts use them.
namespace FrameHook {
inline constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
}

/// The FrameHook bits of the hooks T inherits unchanged from Behaviour: name lookup of `&T::hook`
/// finds Behaviour's own declaration only when no class from Behaviour down to T declares it.
/// A lookup that is ambiguous or not accessible counts as an override (the frame loop then
/// learns at the first call that the base ran). Non-behaviours get 0.
template <class T>
constexpr std::uint8_t inheritedFrameHooks() {
    using Base = void (Behaviour::*)();
    std::uint8_t bits = 0;
    if constexpr (requires { &T::fixedUpdate; })
        if constexpr (std::is_same_v<decltype(&T::fixedUpdate), Base>) bits |= FrameHook::kFixedUpdate;
    if constexpr (requires { &T::update; })
        if constexpr (std::is_same_v<decltype(&T::update), Base>) bits |= FrameHook::kUpdate;
    if constexpr (requires { &T::lateUpdate; })
        if constexpr (std::is_same_v<decltype(&T::lateUpdate), Base>) bits |= FrameHook::kLateUpdate;
    return bits;
}

} // namespace engine
