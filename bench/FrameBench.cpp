/*
 * Measures what a frame costs with a full scene and with an empty one. Both halves go through the
 * same stepping loop, and since the Director is one shared object, it is reset before each half so
 * that neither inherits the other's scene. The ratio of the two is reported beside the raw times,
 * as it depends less on the machine's speed.
 */
#include "engine/Director.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kFrames = 10000;
constexpr int kNodes = 2000;
// The step is fixed, so 10,000 frames always cover about 333 seconds of game time, however fast
// they run.
constexpr float kFrame = 1.0f / 30;

double runFrames(int frames) {
    auto* director = engine::Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        director->step(kFrame);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

engine::Scene* busyScene(long* ticks) {
    auto* scene = engine::Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        auto* node = engine::Node::create();
        // i / 2 is an integer division: node 1999 sits at (79, 999). The z orders cycle through 0
        // to 6, so nodes added one after another differ in order.
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 2));
        scene->addChild(node, i % 7);
        // The two moves cancel out, so a node is back at its start after each second and doesn't
        // drift over the run.
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                     engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)))));
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.3f, 100), engine::FadeTo::create(0.3f, 255))));
        // The timer keeps the pointer, so the counter must outlive the scene.
        node->schedule([ticks](float) { ++*ticks; }, 0.25f, "tick");
    }
    return scene;
}

// 10,000 frames of a scene whose 2,000 nodes run two looping actions and a timer each, against the
// same number of frames of an empty scene in the same run.
void BM_FrameLoop(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    long ticks = 0;
    double empty = 0;
    double busy = 0;
    for (auto _ : state) {
        director->reset();
        director->runWithScene(engine::Scene::create());
        // One frame whose time is thrown away, to keep a new scene's start-up work out of the
        // measurement.
        runFrames(1);
        empty = runFrames(kFrames);

        director->reset();
        director->runWithScene(busyScene(&ticks));
        runFrames(1);
        busy = runFrames(kFrames);
        director->reset();
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["empty_us_per_frame"] = empty / kFrames;
    state.counters["scene_us_per_frame"] = busy / kFrames;
    state.counters["ratio_to_empty"] = empty > 0 ? busy / empty : 0;
}
// One iteration already times 20,000 frames, and the counters would report just the last pass of
// several.
BENCHMARK(BM_FrameLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
