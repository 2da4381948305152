#pragma once

// Stands in an argument place that a Delegate does not use: a delegate of one argument is
// Delegate<R, A1, NullType, NullType>, one of none Delegate<R, void, NullType, NullType>.
struct NullType {};
