#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

float safeDiv(float a, float b) { return b != 0 ? a / b : 0.0f; }

// Whether turning `v` back by `turn` leaves v.z exactly as it is, so that the local z of a point
// written under a turned parent needs no turn: for a turn about z alone (x and y are zeros),
// every term the turn adds to z is a product with one of those zeros, which adds a zero while the
// other factors are finite. A z of -0 may come out +0, so it is left to the full turn.
bool turnKeepsZ(const Quaternion& turn, const Vector3& v) {
    constexpr float kBound = 1e18f;  // products of two stay finite
    return turn.x == 0 && turn.y == 0 && std::fabs(turn.z) < kBound && std::fabs(turn.w) < kBound &&
           std::fabs(v.x) < kBound && std::fabs(v.y) < kBound && std::isfinite(v.z) && !(v.z == 0 && std::signbit(v.z));
}

} // namespace

void Transform::setLocalPosition(Vector3 p) {
    positionPending_ = false;
    localPosition_ = p;
    if (moveCounter_) ++*moveCounter_;
    invalidate();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q;
    zPending_ = false;
    invalidate();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    invalidate();
}

void Transform::markChanged() {
    worldDirty_ = true;
    poseChanged_ = true;
    ++poseVersion_;
    if (watchers_) ++watchedMoves_;
}

void Transform::invalidate() {
    markChanged();
    for (Transform* c : children_) c->invalidate();
}

void Transform::invalidateInStepPass() {
    markChanged();
    const std::uint32_t before = passWrites_++;
    if (writePasses_ == 0) ++markEpoch_;
    // A watched transform below must bump watchedMoves() now: that subtree is marked at once.
    const bool watchedBelow = watchedInSubtree_ > watchers_;
    if (writtenChildren_ == 0 && !watchedBelow) return;  // a limb's sprites are not even looked at
    for (Transform* c : children_) {
        if (!c->writtenEachStep_) {
            if (watchedBelow) {
                c->invalidate();
                c->parentPassWritesSeen_ = passWrites_;
            }
            continue;  // otherwise marked on its next use
        }
        // Its own write, later in this pass, marks what is below it; a mark it has not taken yet
        // from an earlier write (it was not written then) still reaches its whole subtree.
        if (c->parentPassWritesSeen_ == before)
            c->markChanged();
        else
            c->invalidate();
        c->parentPassWritesSeen_ = passWrites_;
    }
}

void Transform::takeParentsMark() {
    parentPassWritesSeen_ = parent_->passWrites_;
    invalidate();
}

void Transform::adoptedBy(Transform* parent) {
    parentPassWritesSeen_ = parent ? parent->passWrites_ : 0;
    ++markEpoch_;
}

void Transform::resolveLocalPosition() const {
    const Vector3 d = pendingUnturn_ * pendingOffset_;
    localPosition_.x = safeDiv(d.x, pendingScale_.x);
    localPosition_.y = safeDiv(d.y, pendingScale_.y);
    positionPending_ = false;
}

void Transform::updateWorld() const {
    catchUp();
    if (!worldDirty_) return;
    if (parent_) {
        parent_->updateWorld();
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::scale(parent_->worldScale_, localPos());
        worldRotation_ = parent_->worldRotation_ * localRot();
        worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPos();
        worldRotation_ = localRot();
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::setPositionAndZAngle(Vector2 p, float zDegrees, bool inStepPass) {
    catchUp();
    if (moveCounter_) ++*moveCounter_;
    // Every simulated body comes through here after every step, so the parent's pose is used
    // only where it changes the result: not at the root, not under an identity parent, and the
    // depth is carried through a parent turned only about z without a full world update. Under a
    // turned parent the local position and rotation are worked out only when read. The z of
    // localPosition_ stays current throughout: the next write's depth comes from it.
    if (!parent_) {
        writeLocal({p.x, p.y, localPosition_.z}, zDegrees);
    } else {
        parent_->updateWorld();
        const Vector3& at = parent_->worldPosition_;
        const Quaternion& turn = parent_->worldRotation_;
        const Vector3& scale = parent_->worldScale_;
        if (at == Vector3{} && turn == Quaternion{} && scale == Vector3::one()) {
            writeLocal({p.x, p.y, localPosition_.z}, zDegrees);
        } else {
            writeUnderParent(p, zDegrees, at, turn, scale);
        }
    }
    if (inStepPass)
        invalidateInStepPass();
    else
        invalidate();
}

void Transform::writeLocal(Vector3 local, float zDegrees) {
    localPosition_ = local;
    positionPending_ = false;
    setLocalZAngleLater(zDegrees);
}

void Transform::writeUnderParent(Vector2 p, float zDegrees, const Vector3& at, const Quaternion& turn,
                                 const Vector3& scale) {
    float z;
    if (!worldDirty_)
        z = worldPosition_.z;
    else if (turn.x == 0 && turn.y == 0)
        z = at.z + scale.z * localPosition_.z;
    else
        z = position().z;
    if (turn == Quaternion{} && scale == Vector3::one()) {
        // A parent that only moves (a ragdoll's root at its launch spot): nothing to turn back.
        writeLocal({p.x - at.x, p.y - at.y, z - at.z}, zDegrees);
        return;
    }
    // As inverseTransformPoint would, with the turn left for the first read.
    const Vector3 offset = Vector3{p.x, p.y, z} - at;
    if (turnKeepsZ(turn, offset)) {
        localPosition_.z = safeDiv(offset.z, scale.z);
        pendingOffset_ = offset;
        pendingScale_ = {scale.x, scale.y};
        positionPending_ = true;
    } else {
        localPosition_ = parent_->inverseTransformPoint({p.x, p.y, z});
        positionPending_ = false;
    }
    setLocalZAngleLater(zDegrees, turn.inverse());
}

DrawOffset Transform::drawOffset() const {
    const Transform* t = this;
    while (t && !t->stepPoses_) t = t->parent_;
    if (!t || t->poseChangedByCode()) return {};
    const StepPoses& s = *t->stepPoses_;
    if (s.previous == s.current && s.previousAngle == s.currentAngle) return {};
    // Drawn one step behind, between the two poses: the newest pose is reached when the next
    // step is due.
    const float back = 1 - t->gameObject().world().stepFraction();
    const float turn = (s.previousAngle - s.currentAngle) * back;
    DrawOffset o;
    o.from = s.current;
    o.to = s.current + (s.previous - s.current) * back;
    o.cos = std::cos(turn);
    o.sin = std::sin(turn);
    return o;
}

Vector3 Transform::drawnPosition() const {
    const Vector3 p = position();
    const DrawOffset o = drawOffset();
    if (o.identity()) return p;
    const Vector2 q = o.apply({p.x, p.y});
    return {q.x, q.y, p.z};
}

Vector3 Transform::transformPoint(Vector3 local) const {
    updateWorld();
    return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    updateWorld();
    Vector3 d = worldRotation_.inverse() * (world - worldPosition_);
    return {safeDiv(d.x, worldScale_.x), safeDiv(d.y, worldScale_.y), safeDiv(d.z, worldScale_.z)};
}

void Transform::setWrittenEachStep(bool written) {
    if (written == writtenEachStep_) return;
    writtenEachStep_ = written;
    if (parent_) parent_->writtenChildren_ += written ? 1 : -1;
}

void Transform::watchMoves(bool on) {
    const int d = on ? 1 : -1;
    watchers_ += d;
    for (Transform* t = this; t; t = t->parent_) t->watchedInSubtree_ += d;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    if (writtenEachStep_) --parent_->writtenChildren_;
    for (Transform* t = parent_; t; t = t->parent_) t->watchedInSubtree_ -= watchedInSubtree_;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    gameObject().world().hierarchyChanged();
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    // A part that becomes a root stays in the scene it lived in (a kept object's part stays kept).
    if (!newParent) gameObject().sceneHandle_ = gameObject().sceneHandle();
    detachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (writtenEachStep_) ++parent_->writtenChildren_;
        for (Transform* t = parent_; t; t = t->parent_) t->watchedInSubtree_ += watchedInSubtree_;
    }
    adoptedBy(parent_);
    gameObject().world().hierarchyChanged();
    if (worldPositionStays) {
        zPending_ = false;
        positionPending_ = false;
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(wp);
            localRotation_ = parent_->rotation().inverse() * wr;
            Vector3 ps = parent_->lossyScale();
            localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
        if (moveCounter_) ++*moveCounter_;
    }
    invalidate();
    gameObject().parentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().alive() && c->gameObject().name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
    gameObject().world().hierarchyChanged();
}

} // namespace engine
