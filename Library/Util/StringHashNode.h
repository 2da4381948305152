#pragma once
#include "Library/Util/HashNode.h"
#include "Library/Util/String.h"

// A slot of a StringHashTable: a HashNode keyed by String.
template <typename V>
using StringHashNode = HashNode<String, V>;
