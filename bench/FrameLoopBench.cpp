// The Director's frame loop with a busy scene against the same loop over an empty scene, measured in the
// same run. The figures that matter are the printed costs per frame and their difference; absolute times
// vary from machine to machine.

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeTo.h"
#include "engine/GLView.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kFrames = 10000;
const int kNodes = 2000;
const float kFrame = 1.0f / 30.0f;

long ticks = 0;

void freshDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::createWithRect("My Game", engine::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    director->setOpenGLView(view);
}

engine::Scene* startScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(kFrame);
    return scene;
}

// What a busy home screen does: every node moves back and forth and pulses; a timer ticks on each, at a
// spread of intervals; a tenth of them re-arm a one-shot every frame; some run a delayed callback chain.
void populate(engine::Scene* scene) {
    using namespace engine;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setName("item_" + std::to_string(i));
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        node->setContentSize(Size(40.0f, 40.0f));
        scene->addChild(node, i % 7);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, Vec2(10.0f, 0.0f)), MoveBy::create(0.5f, Vec2(-10.0f, 0.0f)), nullptr)));
        node->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f),
                             FadeTo::create(0.2f, 128), FadeTo::create(0.2f, 255), nullptr)));
        node->schedule([](float) { ++ticks; }, 0.1f * static_cast<float>(1 + i % 10), "tick");
        if (i % 10 == 0) {
            node->schedule([node](float) { node->scheduleOnce([](float) { ++ticks; }, 0.0f, "again"); }, 0.0f,
                           "rearm");
        }
        if (i % 4 == 0) {
            node->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(0.25f), CallFunc::create([] { ++ticks; }), nullptr)));
        }
    }
}

void BM_frames_empty(benchmark::State& state) {
    freshDirector();
    startScene();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            director->step(kFrame);
        }
    }
    state.counters["frames"] = kFrames;
    engine::Director::getInstance()->reset();
}

void BM_frames_scene(benchmark::State& state) {
    freshDirector();
    engine::Scene* scene = startScene();
    populate(scene);
    engine::Director* director = engine::Director::getInstance();
    director->step(kFrame);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            director->step(kFrame);
        }
    }
    state.counters["frames"] = kFrames;
    state.counters["nodes"] = kNodes;
    engine::Director::getInstance()->reset();
}

// Repetitions run interleaved in random order (see main), so load from other processes on the machine
// falls on both loops alike; the comparison uses medians.
BENCHMARK(BM_frames_empty)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_frames_scene)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Keeps the median time per iteration of each benchmark so the per-frame costs can be printed after the run.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // Adjusted to the benchmark's unit (ms); one iteration is kFrames frames.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime() * 1000.0 / kFrames;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Microseconds per frame; -1 when the benchmark didn't run.
    double perFrame(const std::string& name) const {
        auto it = medians.find("BM_" + name);
        return it == medians.end() ? -1 : it->second;
    }

    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    // Defaults first, so flags given on the command line win.
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double empty = reporter.perFrame("frames_empty");
    double busy = reporter.perFrame("frames_scene");
    std::printf("empty frame: %.3f us; %d nodes with actions and timers: %.3f us per frame (%.1f us over the "
                "empty loop, %.2f us per node; a frame lasts 33333 us)\n",
                empty, kNodes, busy, busy - empty, (busy - empty) / kNodes);
    return 0;
}
