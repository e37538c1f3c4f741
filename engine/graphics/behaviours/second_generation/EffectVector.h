#pragma once
// Helpers over the vectors of effect sequences that the puzzle screen keeps. They ask of an
// effect only a virtual destructor and update() answering true once the sequence is done, so
// they work on a std::vector of pointers to the effect sequence base as it is.

#include <cstddef>
#include <vector>

// Deletes every effect that is not null and frees the vector's storage.
template <class Effect>
void deleteEffects(std::vector<Effect*>& effects) {
    std::vector<Effect*> doomed;
    doomed.swap(effects);
    for (Effect* effect : doomed) delete effect;
}

// Updates every effect once; a finished one is deleted and removed, keeping the order, and the
// effect that moves into its place is updated in the same pass.
template <class Effect>
void updateEffects(std::vector<Effect*>& effects) {
    for (size_t i = 0; i < effects.size();) {
        Effect* effect = effects[i];
        if (effect && effect->update()) {
            effects.erase(effects.begin() + std::ptrdiff_t(i));
            delete effect;
            continue;
        }
        ++i;
    }
}
