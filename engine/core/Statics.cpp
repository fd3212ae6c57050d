/*
 * Keeps reset callbacks in registration order, in a list created on first use so static
 * initialisers can add to it.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void Statics::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void Statics::resetAll() {
    for (auto& r : resets()) r();
}

} // namespace engine
