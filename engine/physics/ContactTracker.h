#pragma once
// Internal to the physics module. Turns Box2D's per-fixture contact begin/end reports into one
// record per touching collider pair, queues enter/exit events during the step and delivers them,
// and the per-step stays, to the behaviours of both sides once the step is over.
//
// Hot path: stays visit only the pairs with a side whose behaviours read them (kept in a list
// while nobody's hearing changes); begins read contact data only for behaviours that read them.
// Nothing allocates per contact per step once the vectors have grown to the scene's size.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Collider2D;
class Collision2D;

class ContactTracker final : public b2ContactListener {
public:
    ContactTracker();

    /// Called by the world around b2World::Step.
    void beginStep(long step);
    void endStep();
    /// Delivers the queued events (then, after a step, the stays) to behaviours.
    void dispatch(bool withStays);

    /// While alive, ends reported by Box2D outside a step do not count as exits yet: a pair that
    /// begins again in the next step continues silently (rebuilt shapes, body type switches).
    class Grace {
    public:
        explicit Grace(ContactTracker& t) : t_(t) { ++t_.grace_; }
        ~Grace() { --t_.grace_; }
        Grace(const Grace&) = delete;
        Grace& operator=(const Grace&) = delete;

    private:
        ContactTracker& t_;
    };

    /// The collider is going inert: its pairs held in grace end now.
    void endGraceFor(Collider2D& c);
    /// The collider is about to be deleted: drop every record and event that names it.
    void forget(Collider2D& c);

    bool touching(const Collider2D& a, const Collider2D& b) const;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        b2Contact* contact = nullptr;  // one touching fixture contact of the pair, or null
        int touching = 0;              // touching fixture contacts
        long begunStep = -1;
        long graceUntil = 0;           // step after which a pair in grace ends
        bool live = false;
        bool grace = false;            // touching nothing, but may begin again silently
        bool trigger = false;
        // Whether each side hears stays, as of hearingStamp (see ContactTracker::hearingStamp).
        bool aHearsStays = false, bHearsStays = false;
        bool listed = false;  // in stayList_
        std::uint64_t hearingStamp = ~std::uint64_t{0};

        Collider2D* other(const Collider2D& self) const { return a == &self ? b : a; }
    };
    /// A pair record by slot (see Collider2D::contactSlots).
    const Pair& pair(std::uint32_t slot) const { return pairs_[slot]; }

private:
    struct Event {
        bool enter;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        std::uint32_t slot;
        b2Contact* contact;
        Vector2 normal;            // from a toward b
        Vector2 relativeVelocity;  // b's velocity minus a's at the contact
        int pointCount;
        Vector2 points[b2_maxManifoldPoints];
        float separations[b2_maxManifoldPoints];
        float impulses[b2_maxManifoldPoints];
    };

    enum class Call { Enter, Stay, Exit };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::uint32_t findSlot(const Collider2D* a, const Collider2D* b) const;
    std::uint32_t allocSlot();
    void freeSlot(std::uint32_t slot);
    void queueExit(std::uint32_t slot);
    void expireGrace();
    void fillImpulses();
    void deliverRound();
    void deliver(const Event& e);
    void deliverStays();
    void deliverStay(std::uint32_t slot);
    /// Asks the pair's sides whether they hear stays; true when one does.
    bool refreshHearing(Pair& p, std::uint64_t stamp);
    void listForStays(std::uint32_t slot);
    void rebuildStayList(std::uint64_t stamp);
    b2Contact* findTouchingContact(const Pair& p) const;
    /// Changes whenever any collider's answer to hearsStays may have: a pair asks its sides again
    /// only then, instead of after every step.
    static std::uint64_t hearingStamp();
    void callCollision(Collider2D& receiver, const Collision2D& c, Call kind);
    void callTrigger(Collider2D& receiver, Collider2D& other, Call kind);
    /// Calls `hook` on each active listener of `receiver`; stops when a callback deletes a pair.
    template <class Hook>
    void deliver(Collider2D& receiver, Hook&& hook);

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> free_;
    std::vector<Event> queue_;
    std::vector<Event> delivering_;
    std::vector<Behaviour*> scratch_;
    // Slots of the pairs with a side that hears stays, in slot order (the order stays are
    // delivered in), as of staysStamp_: most touching pairs hear none, and are not visited.
    std::vector<std::uint32_t> stayList_;
    std::vector<std::uint32_t> staysDelivering_;
    std::uint64_t staysStamp_ = ~std::uint64_t{0};
    long step_ = 0;
    int grace_ = 0;
    int pairsInGrace_ = 0;
    // Bumped whenever a collider is deleted, so a delivery loop stops using what it copied.
    std::uint64_t deletions_ = 0;
    bool inStep_ = false;
};

} // namespace engine
