#pragma once
// A callback record: a function taking one word, with a user word that stands in for a missing
// argument and a text (empty for the engine's slots; a GUI description can give a closure a
// script text). Created on the heap and owned by whoever stores it.
#include <cstdint>
#include <string>

class ZCCallback {
public:
    // Pointer-sized, so a slot can carry an object's address (the loaded object of a release).
    using Word = std::uintptr_t;
    using Function = int (*)(Word);

    Word userWord = 0;
    std::string text;
    Function function = nullptr;

    // A new record with user word 0, an empty text and `function`.
    static ZCCallback* create(Function function);
    // -108 when `record` is null, 0 when it has no function, else the function's result, called
    // with `argument`, or with the user word when `argument` is 0.
    static int invoke(const ZCCallback* record, Word argument = 0);
};
