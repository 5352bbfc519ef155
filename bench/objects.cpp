// Object store costs: a frame's walk, a mass kill and sweep (a restart), and
// loading a level from the text cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"

namespace {

// Kill comes first, since the sweep takes only objects already dead. The manager is shared by all
// the benchmarks here, so each one calls this at its start and leaves nothing behind for the next.
void KillAllAndSweep()
{
    ObjectManager& manager = GetObjectManager();
    manager.KillEveryObject();
    manager.DestroyDeadObjects();
}

// CreateObject's result is only a key for GetObject, which gives the pointer. The new ScriptBox is
// handed to the object; nothing here deletes it.
void MakeObjects(int count)
{
    ObjectManager& manager = GetObjectManager();
    for (int i = 0; i < count; ++i) {
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->AddComponent(new ScriptBox());
    }
}

void BM_ObjectWalk(benchmark::State& state)
{
    InitObjectSystem();
    KillAllAndSweep();
    MakeObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GetObjectManager().UpdateObjects(0.0085f);
    }
    KillAllAndSweep();
}
BENCHMARK(BM_ObjectWalk)->Arg(200)->Arg(2000);

void BM_KillAllAndSweep(benchmark::State& state)
{
    InitObjectSystem();
    KillAllAndSweep();
    for (auto _ : state) {
        // Refilling is kept off the clock, so only the kill and sweep are measured.
        state.PauseTiming();
        MakeObjects(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        KillAllAndSweep();
    }
}
BENCHMARK(BM_KillAllAndSweep)->Arg(200)->Arg(2000);

void BM_LoadLevelFromCache(benchmark::State& state)
{
    InitObjectSystem();
    KillAllAndSweep();
    // The object count is part of the name, so the runs for 1 and 50 use separate files.
    const std::string file = "/tmp/brinewhirl_bench_level_" + std::to_string(state.range(0));
    MakeObjects(static_cast<int>(state.range(0)));
    SaveLevel(file.c_str());
    KillAllAndSweep();
    LoadLevel(file.c_str());  // fills the text cache
    KillAllAndSweep();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadLevel(file.c_str()));
        state.PauseTiming();
        // Emptied off the clock so that each timed load starts with no objects, not on top of the
        // last load's.
        KillAllAndSweep();
        state.ResumeTiming();
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_LoadLevelFromCache)->Arg(1)->Arg(50);

}  // namespace
