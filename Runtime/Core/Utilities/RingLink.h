// Runtime/Core/Utilities/RingLink.h
#pragma once

namespace Orvex {

// An intrusive ring link: an object embeds one for each ring it can join, so joining, leaving and
// rebuilding rings allocate nothing. A head is a link without owner that links to itself while its
// ring is empty; a destroyed link leaves its ring.
template <class Owner>
struct RingLink {
    RingLink* previous = this;
    RingLink* next = this;
    Owner* owner = nullptr;

    RingLink() = default;
    explicit RingLink(Owner* linkOwner) : owner(linkOwner) {}
    RingLink(const RingLink&) = delete;
    RingLink& operator=(const RingLink&) = delete;
    ~RingLink() { Unlink(); }

    bool IsLinked() const { return next != this; }
    void Unlink() {
        previous->next = next;
        next->previous = previous;
        previous = next = this;
    }
    // Leaves any ring first, then joins the head's ring at its tail, so rings keep insertion order.
    void AppendTo(RingLink& head) {
        Unlink();
        previous = head.previous;
        next = &head;
        head.previous->next = this;
        head.previous = this;
    }
    // Heads only: leaves every link of the ring unlinked.
    void UnlinkAll() {
        while (IsLinked())
            next->Unlink();
    }
    // Heads only: visits the owners in ring order; the visit may unlink the link it is given.
    template <class Visit>
    void ForEach(Visit visit) {
        for (RingLink* link = next; link != this;) {
            RingLink* following = link->next;
            visit(*link->owner);
            link = following;
        }
    }
};

} // namespace Orvex
