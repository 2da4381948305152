/*
 * Times String formatting and creation, and HashTable insertion and lookup with string keys and
 * spaced integer keys. Each string benchmark first builds an AfterStartUp, which clears
 * String::isInVAZ for the benchmark's scope and restores it afterwards, so its strings are made as
 * after start-up. MakeNames builds the key sets outside the timed loops. Every table has 1024
 * slots and is filled with 256, 512 or 900 keys.
 */
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/PointerCalcHash.h"
#include "Library/Util/String.h"
#include "Library/Util/StringCalcHash.h"

#include <benchmark/benchmark.h>

#include <vector>

// Text formatting and the fixed-size hash tables, measured as the game uses them: strings in
// the string heap's pools (after start-up), tables of 1024 slots filled to the given count.

namespace {

// The largest count, 900, fills about 88 % of the slots.
constexpr u32 TABLE_SLOTS = 1024;

// Runs the benchmark body with strings made as after start-up.
class AfterStartUp {
public:
    // The old flag is saved here and restored on destruction. It must be built before any String
    // is made in a benchmark, as each benchmark does before MakeNames.
    AfterStartUp() : wasInVAZ(String::isInVAZ) { String::isInVAZ = false; }
    ~AfterStartUp() { String::isInVAZ = wasInVAZ; }

private:
    bool wasInVAZ;
};

std::vector<String> MakeNames(int count) {
    std::vector<String> names;
    for (int i = 0; i < count; ++i) {
        // The keys are distinct: "GameElement_0", "GameElement_1" and so on.
        names.push_back(String::Create("GameElement_%d", i));
    }
    return names;
}

void BM_StringFormat(benchmark::State& state) {
    const AfterStartUp afterStartUp;
    String text;
    int i = 0;
    for (auto _ : state) {
        text.Format("%s_%d at %.2f", "Skier", i++, 12.5f);
        benchmark::DoNotOptimize(text.c_str());
    }
}
BENCHMARK(BM_StringFormat);

void BM_StringCreate(benchmark::State& state) {
    const AfterStartUp afterStartUp;
    int i = 0;
    for (auto _ : state) {
        // i % 100 cycles the names through "Point00" to "Point99".
        const String text = String::Create("Point%02d", i++ % 100);
        benchmark::DoNotOptimize(text.c_str());
    }
}
BENCHMARK(BM_StringCreate);

void BM_StringHashTableInsert(benchmark::State& state) {
    const AfterStartUp afterStartUp;
    const std::vector<String> names = MakeNames(static_cast<int>(state.range(0)));
    HashTable<String, int, StringCalcHash> table(TABLE_SLOTS);
    for (auto _ : state) {
        // Clearing on every pass means each key goes into an empty table, never as a duplicate.
        table.Clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            table.Add(names[i], static_cast<int>(i));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringHashTableInsert)->Arg(256)->Arg(512)->Arg(900);

void BM_StringHashTableFind(benchmark::State& state) {
    const AfterStartUp afterStartUp;
    const std::vector<String> names = MakeNames(static_cast<int>(state.range(0)));
    HashTable<String, int, StringCalcHash> table(TABLE_SLOTS);
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.Add(names[i], static_cast<int>(i));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Get(names[next]));
        // The lookups cycle through every inserted name in turn and wrap to the start.
        next = next + 1 == names.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringHashTableFind)->Arg(256)->Arg(512)->Arg(900);

void BM_StringHashTableFindAbsent(benchmark::State& state) {
    const AfterStartUp afterStartUp;
    const std::vector<String> names = MakeNames(static_cast<int>(state.range(0)));
    HashTable<String, int, StringCalcHash> table(TABLE_SLOTS);
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.Add(names[i], static_cast<int>(i));
    }
    // No MakeNames key matches this one, so every lookup misses.
    const String absent("NoSuchElement");
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Get(absent));
    }
}
BENCHMARK(BM_StringHashTableFindAbsent)->Arg(512)->Arg(900);

void BM_PointerHashTableInsertAndFind(benchmark::State& state) {
    const u32 count = static_cast<u32>(state.range(0));
    HashTable<u32, int, PointerCalcHash<u32>> table(TABLE_SLOTS);
    for (auto _ : state) {
        table.Clear();
        for (u32 key = 0; key < count; ++key) {
            // The keys are 16 apart from 0x80000000: 0x80000000, 0x80000010 and so on.
            table.Add(key * 16 + 0x80000000u, static_cast<int>(key));
        }
        for (u32 key = 0; key < count; ++key) {
            benchmark::DoNotOptimize(table.Get(key * 16 + 0x80000000u));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointerHashTableInsertAndFind)->Arg(512);

}  // namespace
