#pragma once
// Counts the changes to what UI layouts read (rect placement, texts, group, fitter and element
// settings): every writer goes through change(), so the layout pass can skip a frame in which
// the count did not move without looking at any value.
#include <cstdint>

namespace engine::layoutInputs {

/// Moves on every change; compared, never interpreted. Main thread only, like the rest of the UI.
inline std::uint64_t changes = 0;

/// Stores `value` in `field`, counting a change only when it differs.
template <class T, class V>
void change(T& field, const V& value) {
    if (field == value) return;
    field = value;
    ++changes;
}

} // namespace engine::layoutInputs
