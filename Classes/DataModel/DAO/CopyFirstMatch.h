#pragma once

#include <vector>

// Copies the first entity that matches into out; out is left as it was when none does, which the
// lookups of the readers promise. True when one matched.
template <typename Entity, typename Match>
bool copyFirstMatch(const std::vector<Entity>& list, Entity& out, const Match& match) {
    for (const Entity& entity : list) {
        if (match(entity)) {
            out = entity;
            return true;
        }
    }
    return false;
}
