#pragma once

namespace engine {

struct WorldBody;
struct WorldShape;

// Two shapes of different bodies whose broad-phase boxes overlap; they touch when the shapes
// themselves overlap. Linked into the world's list and into both bodies' lists, newest first.
struct WorldContact {
    // One body's link to the contact.
    struct Edge {
        WorldBody* Other = nullptr;
        WorldContact* Contact = nullptr;
        Edge* Prev = nullptr;
        Edge* Next = nullptr;
    };

    WorldShape* A = nullptr;
    WorldShape* B = nullptr;
    bool Touching = false;
    bool Refilter = false;  // the pair's filter is asked again before the next test
    WorldContact* Prev = nullptr;
    WorldContact* Next = nullptr;
    Edge NodeA;  // on A's body
    Edge NodeB;  // on B's body
};

}  // namespace engine
