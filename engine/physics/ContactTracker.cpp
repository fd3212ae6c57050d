/*
 * Folds fixture-level contact reports into pair records and turns those into enter, stay and exit
 * callbacks. Box2D calls BeginContact and EndContact, which update records and fill queue_;
 * dispatch later moves queue_ into delivering_, calls the behaviours and then walks stayList_. A
 * pair is named by its slot in pairs_, and both colliders keep that slot in contactSlots_.
 * Callbacks can end pairs or delete colliders, so delivery works on copies and compares deletions_
 * before using a collider again. beginStep and endStep must bracket the world step, because
 * inStep_ decides whether an end may wait in grace.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Callbacks can queue further events, so delivery runs in rounds; the cap stops behaviours that
// keep setting each other off. What is left after the last round stays in queue_ for the next
// dispatch.
constexpr int kMaxRounds = 8;
// A pair ended outside a step (shape rebuilt, body type switched) may take until the end of the
// second step to begin again: Box2D finds some new pairs only at the end of a step.
constexpr long kGraceSteps = 2;

// Fills the gap with the last element, so the order of slots is not kept and a loop that frees
// slots must walk a copy.
void eraseSlot(std::vector<std::uint32_t>& slots, std::uint32_t slot) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return;
    *it = slots.back();
    slots.pop_back();
}

// A collider without a Rigidbody2D sits on its own static body and counts as at rest.
Vector2 bodyVelocity(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vector2{};
}

// Flips a collision seen from one side to the other side's view.
void flip(Collision2D& c) {
    std::swap(c.collider, c.otherCollider);
    std::swap(c.rigidbody, c.otherRigidbody);
    // Must come after the swap: it reads the object of the collider that has just become the other
    // one.
    c.gameObject = &c.collider->gameObject();
    c.relativeVelocity = -c.relativeVelocity;
    for (int i = 0; i < c.contactCount; ++i) c.contacts[i].normal = -c.contacts[i].normal;
}

// Whether a behaviour of the collider's may read this kind of callback (one that did not
// override it has said so the first time it was called).
bool hears(Collider2D& c, bool (Behaviour::*reads)() const) {
    for (const Behaviour* b : c.receivers())
        if ((b->*reads)()) return true;
    return false;
}

void sides(Collision2D& out, Collider2D* own, Collider2D* other) {
    out.collider = other;
    out.rigidbody = other->attachedRigidbody();
    out.gameObject = &other->gameObject();
    out.otherCollider = own;
    out.otherRigidbody = own->attachedRigidbody();
}

} // namespace

ContactTracker::ContactTracker() {
    queue_.reserve(64);
    delivering_.reserve(64);
}

void ContactTracker::beginStep(long step) {
    step_ = step;
    inStep_ = true;
}

void ContactTracker::endStep() {
    inStep_ = false;
    // Runs after the step, when Box2D has had its chance to begin the waiting pairs again.
    if (pairsInGrace_ > 0) expireGrace();
}

std::uint32_t ContactTracker::findSlot(const Collider2D* a, const Collider2D* b) const {
    // Both sides list the slot, so the shorter list is enough: a box with 2 pairs on a floor with
    // 300 costs at most 2 looks.
    const Collider2D* fewer = a->contactSlots_.size() <= b->contactSlots_.size() ? a : b;
    for (std::uint32_t s : fewer->contactSlots_) {
        const Pair& p = pairs_[s];
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return s;
    }
    return kNone;
}

// Freed slots are reused, so a slot number kept for later may name another pair by then. Growing
// pairs_ can move the records, so no Pair reference may be held across this call.
std::uint32_t ContactTracker::allocSlot() {
    if (!free_.empty()) {
        std::uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    pairs_.emplace_back();
    return static_cast<std::uint32_t>(pairs_.size() - 1);
}

void ContactTracker::freeSlot(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    if (!p.live) return;
    if (p.grace) --pairsInGrace_;
    eraseSlot(p.a->contactSlots_, slot);
    eraseSlot(p.b->contactSlots_, slot);
    if (p.listed) std::erase(stayList_, slot);
    // Also resets hearingStamp, so the next pair in this slot asks its own sides.
    p = Pair{};
    free_.push_back(slot);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return;
    std::uint32_t slot = findSlot(a, b);
    if (slot != kNone) {
        Pair& p = pairs_[slot];
        if (p.grace) {  // back from grace: the pair continues silently
            p.grace = false;
            --pairsInGrace_;
        }
        ++p.touching;
        // The recorded contact may have ended while others of the pair still touched; any touching
        // one can stand in.
        if (!p.contact) p.contact = contact;
        return;
    }
    slot = allocSlot();
    Pair& p = pairs_[slot];
    p.a = a;
    p.b = b;
    p.contact = contact;
    p.touching = 1;
    p.begunStep = step_;
    p.live = true;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    a->contactSlots_.push_back(slot);
    b->contactSlots_.push_back(slot);
    listForStays(slot);

    Event& e = queue_.emplace_back();
    e = Event{};
    e.enter = true;
    e.trigger = p.trigger;
    e.a = a;
    e.b = b;
    e.slot = slot;
    e.contact = contact;
    // The event stays queued either way; only the contact data is skipped when it is a trigger or
    // nobody reads collision enters.
    if (p.trigger || !(hears(*a, &Behaviour::hearsCollisionEnter) || hears(*b, &Behaviour::hearsCollisionEnter))) return;
    // Begin runs before the solver: the velocities here are the approach velocities.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = contact->GetManifold()->pointCount;
    e.normal = fromB2(wm.normal);
    for (int i = 0; i < e.pointCount; ++i) {
        e.points[i] = fromB2(wm.points[i]);
        e.separations[i] = wm.separations[i];
    }
    // Velocities are taken at the contact point so that spin counts too. With a moving right at 3
    // m/s and b at rest, neither spinning, the result is (-3, 0).
    b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    e.relativeVelocity = fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    std::uint32_t slot = findSlot(a, b);
    if (slot == kNone) return;
    Pair& p = pairs_[slot];
    if (p.touching == 0) return;
    if (p.contact == contact) p.contact = nullptr;
    // Only the last fixture contact ends the pair: with three touching, the first two ends just
    // lower the count to 1.
    if (--p.touching > 0) return;
    if (!inStep_ && grace_ > 0) {
        p.grace = true;
        // With consecutive step numbers, an end after step 10 gives 12: steps 11 and 12 may revive
        // the pair, and endStep of step 12 queues the exit.
        p.graceUntil = step_ + kGraceSteps;
        ++pairsInGrace_;
        return;
    }
    queueExit(slot);
}

void ContactTracker::queueExit(std::uint32_t slot) {
    const Pair& p = pairs_[slot];
    Event& e = queue_.emplace_back();
    e = Event{};
    e.enter = false;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.slot = slot;
    // Last, because p refers to the record that this clears.
    freeSlot(slot);
}

void ContactTracker::expireGrace() {
    // queueExit frees slots but does not shrink pairs_, so the index stays valid.
    for (std::uint32_t s = 0; s < pairs_.size(); ++s) {
        const Pair& p = pairs_[s];
        if (p.live && p.grace && step_ >= p.graceUntil) queueExit(s);
    }
}

void ContactTracker::endGraceFor(Collider2D& c) {
    for (std::uint32_t s : std::vector<std::uint32_t>(c.contactSlots_))
        if (pairs_[s].live && pairs_[s].grace) queueExit(s);
}

// Frees the pairs without queuing exits. Entries of queue_ can be erased, but delivering_ may be
// in the middle of its loop, so its entries are only blanked and deliver skips them.
void ContactTracker::forget(Collider2D& c) {
    ++deletions_;
    for (std::uint32_t s : std::vector<std::uint32_t>(c.contactSlots_)) freeSlot(s);
    std::erase_if(queue_, [&](const Event& e) { return e.a == &c || e.b == &c; });
    for (Event& e : delivering_)
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
}

bool ContactTracker::touching(const Collider2D& a, const Collider2D& b) const {
    std::uint32_t s = findSlot(&a, &b);
    // A pair in grace still has a slot but touches nothing, so the count decides.
    return s != kNone && pairs_[s].touching > 0;
}

void ContactTracker::fillImpulses() {
    // The solver has run since the begin: read the impulses it applied to the new contacts.
    for (Event& e : delivering_) {
        if (!e.enter || e.trigger || e.slot >= pairs_.size()) continue;
        const Pair& p = pairs_[e.slot];
        // The pair may have ended and its slot been reused since the begin. e.contact is read only
        // while the live record still holds that same contact for the same colliders.
        if (!p.live || p.contact != e.contact || p.a != e.a || p.b != e.b) continue;
        const b2Manifold* m = e.contact->GetManifold();
        // Points are matched by index, so with a different count the impulses stay 0.
        if (m->pointCount != e.pointCount) continue;
        for (int i = 0; i < e.pointCount; ++i) e.impulses[i] = m->points[i].normalImpulse;
    }
}

void ContactTracker::dispatch(bool withStays) {
    for (int round = 0; round < kMaxRounds && !queue_.empty(); ++round) deliverRound();
    if (!withStays) return;
    deliverStays();
    // Stay callbacks may have queued events of their own.
    for (int round = 0; round < kMaxRounds && !queue_.empty(); ++round) deliverRound();
}

bool ContactTracker::refreshHearing(Pair& p, std::uint64_t stamp) {
    if (p.hearingStamp != stamp) {
        p.aHearsStays = p.a->hearsStays(p.trigger);
        p.bHearsStays = p.b->hearsStays(p.trigger);
        p.hearingStamp = stamp;
    }
    return p.aHearsStays || p.bHearsStays;
}

void ContactTracker::listForStays(std::uint32_t slot) {
    // With the list out of date it is built again before the next stays anyway.
    const std::uint64_t stamp = hearingStamp();
    if (stamp != staysStamp_ || !refreshHearing(pairs_[slot], stamp)) return;
    pairs_[slot].listed = true;
    // Keeps slot order even when a low slot is reused: adding 4 to {2, 7} gives {2, 4, 7}, the
    // same order a rebuild produces.
    stayList_.insert(std::upper_bound(stayList_.begin(), stayList_.end(), slot), slot);
}

void ContactTracker::rebuildStayList(std::uint64_t stamp) {
    stayList_.clear();
    for (std::uint32_t s = 0; s < pairs_.size(); ++s) {
        Pair& p = pairs_[s];
        p.listed = p.live && refreshHearing(p, stamp);
        if (p.listed) stayList_.push_back(s);
    }
    staysStamp_ = stamp;
}

void ContactTracker::deliverStays() {
    const std::uint64_t stamp = hearingStamp();
    if (stamp != staysStamp_) rebuildStayList(stamp);
    // Callbacks may end pairs (the list shrinks under the loop): walk a copy.
    staysDelivering_.assign(stayList_.begin(), stayList_.end());
    // A pair begun this step has had its enter instead.
    const auto stays = [this](const Pair& p) { return p.live && p.touching > 0 && p.begunStep != step_; };
    for (std::uint32_t s : staysDelivering_) {
        // Asked at each turn, since an earlier callback may have ended this pair.
        if (stays(pairs_[s])) deliverStay(s);
        if (hearingStamp() == stamp) continue;
        // A callback changed who hears stays: the pairs after this one are asked one by one.
        for (std::uint32_t t = s + 1; t < pairs_.size(); ++t)
            if (stays(pairs_[t])) deliverStay(t);
        return;
    }
}

void ContactTracker::deliverRound() {
    // Leaves queue_ empty, so events queued by callbacks wait for the next round instead of
    // growing the list being walked.
    delivering_.swap(queue_);
    fillImpulses();
    for (size_t i = 0; i < delivering_.size(); ++i) deliver(delivering_[i]);
    delivering_.clear();
}

void ContactTracker::deliver(const Event& ev) {
    if (!ev.a || !ev.b) return;
    Event e = ev;  // callbacks may scrub the list entry
    std::uint64_t gen = deletions_;
    Call kind = e.enter ? Call::Enter : Call::Exit;
    if (e.trigger) {
        callTrigger(*e.a, *e.b, kind);
        // A changed count means some collider was deleted during the first call, perhaps one of
        // these two, so the second side is skipped.
        if (gen == deletions_) callTrigger(*e.b, *e.a, kind);
        return;
    }
    if (e.a->receivers().empty() && e.b->receivers().empty()) return;
    Collision2D c;
    sides(c, e.a, e.b);
    if (e.enter) {
        c.relativeVelocity = e.relativeVelocity;
        c.contactCount = std::min(e.pointCount, Collision2D::kMaxContacts);
        // The stored normal points from a toward b, while a receiver wants it pointing at itself.
        // For a resting on b, (0, -1) becomes (0, 1) for a, and flip turns it back for b.
        for (int i = 0; i < c.contactCount; ++i)
            c.contacts[i] = {e.points[i], -e.normal, e.impulses[i], e.separations[i]};
    } else {
        // The contact is over, so there is no point to measure at and the bodies' own velocities
        // are used.
        c.relativeVelocity = bodyVelocity(*e.b) - bodyVelocity(*e.a);
    }
    callCollision(*e.a, c, kind);
    if (gen != deletions_) return;
    flip(c);
    callCollision(*e.b, c, kind);
}

b2Contact* ContactTracker::findTouchingContact(const Pair& p) const {
    b2Body* body = p.a->body();
    if (!body) return nullptr;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        // Box2D also lists contacts whose bounding boxes merely overlap.
        if (!c->IsTouching()) continue;
        Collider2D* ca = colliderOf(c->GetFixtureA());
        Collider2D* cb = colliderOf(c->GetFixtureB());
        if ((ca == p.a && cb == p.b) || (ca == p.b && cb == p.a)) return c;
    }
    return nullptr;
}

std::uint64_t ContactTracker::hearingStamp() {
    // Each counter only grows, so the sum changes whenever one of them does.
    return GameObject::componentChanges() + Collider2D::attachChanges() + Behaviour::hearingChanges();
}

void ContactTracker::deliverStay(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    refreshHearing(p, hearingStamp());
    // Copied before any callback, which could change the record or move it by growing pairs_.
    const bool aHears = p.aHearsStays, bHears = p.bHearsStays;
    if (!aHears && !bHears) return;
    std::uint64_t gen = deletions_;
    if (p.trigger) {
        if (aHears) callTrigger(*a, *b, Call::Stay);
        if (bHears && gen == deletions_ && pairs_[slot].live) callTrigger(*b, *a, Call::Stay);
        return;
    }
    if (!p.contact) p.contact = findTouchingContact(p);
    b2Contact* contact = p.contact;
    if (!contact) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Manifold* m = contact->GetManifold();
    // Another contact of the same pair may hold the fixtures in the opposite order to the record.
    // Box2D's normal points from fixture A to fixture B, so its sign and the choice of bodies
    // depend on this.
    bool aIsFixtureA = colliderOf(contact->GetFixtureA()) == a;
    Vector2 normalTowardA = aIsFixtureA ? -fromB2(wm.normal) : fromB2(wm.normal);
    Collision2D c;
    sides(c, a, b);
    c.contactCount = std::min(static_cast<int>(m->pointCount), Collision2D::kMaxContacts);
    for (int i = 0; i < c.contactCount; ++i)
        c.contacts[i] = {fromB2(wm.points[i]), normalTowardA, m->points[i].normalImpulse, wm.separations[i]};
    b2Vec2 at = m->pointCount > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetWorldCenter();
    b2Body* bodyA = aIsFixtureA ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
    b2Body* bodyB = aIsFixtureA ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
    c.relativeVelocity = fromB2(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
    if (aHears) callCollision(*a, c, Call::Stay);
    // Indexed afresh, since p may no longer be valid; the first side's callback may also have
    // ended the pair.
    if (!bHears || gen != deletions_ || !pairs_[slot].live) return;
    flip(c);
    callCollision(*b, c, Call::Stay);
}

template <class Hook>
void ContactTracker::deliver(Collider2D& receiver, Hook&& hook) {
    const std::vector<Behaviour*>& r = receiver.receivers();
    if (r.empty()) return;
    // A callback can cause the receiver list to be rebuilt, so the loop walks a copy and asks each
    // behaviour whether it is still active just before calling it.
    scratch_.assign(r.begin(), r.end());
    std::uint64_t gen = deletions_;
    for (size_t i = 0; i < scratch_.size() && gen == deletions_; ++i)
        if (scratch_[i]->isActiveAndEnabled()) hook(*scratch_[i]);
}

void ContactTracker::callCollision(Collider2D& receiver, const Collision2D& c, Call kind) {
    deliver(receiver, [&](Behaviour& b) {
        switch (kind) {
        case Call::Enter: b.onCollisionEnter2D(c); break;
        case Call::Stay: b.onCollisionStay2D(c); break;
        case Call::Exit: b.onCollisionExit2D(c); break;
        }
    });
}

void ContactTracker::callTrigger(Collider2D& receiver, Collider2D& other, Call kind) {
    deliver(receiver, [&](Behaviour& b) {
        switch (kind) {
        case Call::Enter: b.onTriggerEnter2D(other); break;
        case Call::Stay: b.onTriggerStay2D(other); break;
        case Call::Exit: b.onTriggerExit2D(other); break;
        }
    });
}

} // namespace engine
