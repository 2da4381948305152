#pragma once
#include "Library/Util/HashTable.h"
#include "Library/Util/StringCalcHash.h"
#include "Library/Util/StringHashNode.h"

// A HashTable from String names, hashed with StringCalcHash; its slots are StringHashNodes.
template <typename V>
using StringHashTable = HashTable<String, V, StringCalcHash>;
