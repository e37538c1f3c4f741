#pragma once
// An event handler: the listening object as a user word and a plain function called as
// function(user, arguments...); it is called only when the function is set. One type per handler signature; ClosureHolder keeps any of them
// behind one base so a listener can map ids to handlers of different signatures.

template <class... Args>
struct Closure {
    using Function = void (*)(void* user, Args... arguments);

    void* user = nullptr;
    Function function = nullptr;
};

// The same for a handler whose answer the caller uses (a show's result, a validation).
template <class Result, class... Args>
struct ResultClosure {
    using Function = Result (*)(void* user, Args... arguments);

    void* user = nullptr;
    Function function = nullptr;
};

struct ClosureHolderBase {
    virtual ~ClosureHolderBase() = default;
};

template <class... Args>
struct ClosureHolder final : ClosureHolderBase {
    explicit ClosureHolder(const Closure<Args...>& c) : closure(c) {}
    Closure<Args...> closure;
};
