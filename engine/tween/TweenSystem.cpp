/*
 * Moves the running tweens forward once per frame and ends them. onLateUpdate passes each
 * unfinished state to advance, which turns its clock into eased progress for apply, or hands it to
 * finish once the last loop is over. Ending a tween only sets its finished flag; the entry leaves
 * the list after the loop, so a callback may kill tweens while the list is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// Frame times summed in double still carry the float rounding of each frame: a 1 s tween at
// 60 frames per second must end in frame 60 whether the sum reads 0.9999999 or 1.0000001.
bool reached(double clock, double mark) { return clock >= mark - 1e-6 * std::max(1.0, mark); }

} // namespace

void TweenSystem::add(std::shared_ptr<TweenState> tween) {
    (updating_ ? incoming_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::onLateUpdate() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];  // a callback may drop the last handle
        if (!s->finished) advance(*s, s->unscaled ? unscaled : scaled);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
    for (auto& s : incoming_) tweens_.push_back(std::move(s));
    incoming_.clear();
}

void TweenSystem::advance(TweenState& s, double dt) {
    if (s.targetGone()) {
        s.finished = true;
        return;
    }
    s.clock += dt;
    if (!reached(s.clock, s.delay)) return;
    const double local = std::max(0.0, s.clock - s.delay);
    const double d = s.duration;
    // Three loops of 0.5 s end at 1.5 s. A loop count of 0 still plays once, and -1 skips this
    // branch for good.
    if (s.loops >= 0 && reached(local, d * std::max(1, s.loops))) {
        finish(s, true);
        return;
    }
    if (d <= 0) {  // endless loops of nothing: hold the end
        if (s.apply) s.apply(1);
        return;
    }
    // With d 0.5 and local 1.2, two runs are over and frac is 0.4. In a yoyo the odd runs go
    // backwards, so run 1 would turn that 0.4 into 0.6.
    const double run = std::floor(local / d);
    const float frac = static_cast<float>((local - run * d) / d);
    const bool backwards = s.loopType == LoopType::Yoyo && static_cast<long long>(run) % 2 == 1;
    if (s.apply) s.apply(engine::ease(s.ease, backwards ? 1 - frac : frac));
}

void TweenSystem::finish(TweenState& s, bool complete) {
    if (s.finished) return;
    // Set before the callbacks run, so one that finishes this tween again returns at once.
    s.finished = true;
    if (!complete || s.targetGone()) return;
    // An even number of yoyo loops ends where it began: two go out and back, so the last write is
    // 0.
    const bool endsBackwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    if (s.apply) s.apply(endsBackwards ? 0.0f : 1.0f);
    if (s.complete && !s.targetGone()) s.complete();
}

int TweenSystem::killAll(const Lifetime* target, bool complete) {
    int n = 0;
    auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // The copy keeps the state alive during its callbacks, and an index survives a
            // callback that adds tweens to the list.
            std::shared_ptr<TweenState> s = list[i];
            if (s->finished || !s->linked || s->link.get() != target) continue;
            finish(*s, complete);
            ++n;
        }
    };
    killIn(tweens_);
    killIn(incoming_);
    return n;
}

void TweenSystem::onSceneUnload() {
    for (auto* list : {&tweens_, &incoming_})
        for (const auto& s : *list)
            if (!s->linked) s->finished = true;
}

std::size_t TweenSystem::activeCount() const {
    auto live = [](const std::shared_ptr<TweenState>& s) { return !s->finished && !s->targetGone(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(incoming_.begin(), incoming_.end(), live));
}

} // namespace engine
