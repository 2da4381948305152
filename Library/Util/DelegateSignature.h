#pragma once
#include "Library/Util/NullType.h"

// Turns a Delegate's fixed argument places (R, A1, A2, A3) into the function type it calls:
// A1 = void means no arguments, and NullType closes the list early.
template <typename R, typename A1, typename A2, typename A3>
struct DelegateSignature {
    using Type = R(A1, A2, A3);
};

template <typename R>
struct DelegateSignature<R, void, NullType, NullType> {
    using Type = R();
};

template <typename R, typename A1>
struct DelegateSignature<R, A1, NullType, NullType> {
    using Type = R(A1);
};

template <typename R, typename A1, typename A2>
struct DelegateSignature<R, A1, A2, NullType> {
    using Type = R(A1, A2);
};
