#pragma once

#include "support/EngineTest.h"
#include "support/GameWorld.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "host/AppActivity.h"

#include <string>
#include <vector>

// Scene tests of the game's UI parts: a game database with the player loaded (so effects play), the UI
// layout folder on the search paths, a running empty scene to add parts to, the host activity recording.
class SceneTest : public EngineTest {
protected:
    GameWorld world;
    engine::Scene* scene = nullptr;
    // Player columns a test sets before the game state loads.
    GameWorld::Row player;

    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath("csb/lirra/UI/res/");
        host::AppActivity::getInstance()->install();
        prepareWorld();
        world.load(player);
        host::AppActivity::getInstance()->clearCalls();
        engine::AudioEngine::getInstance()->clearCalls();
        scene = engine::Scene::create();
        runScene(scene);
    }

    // Master tables a test needs before the game state loads.
    virtual void prepareWorld() {}

    // How often an effect of that name was asked to play.
    static int effectsPlayed(const std::string& name) {
        int count = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->callsTo("playEffect")) {
            count += call.file.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The names of the host methods called, in order.
    static std::vector<std::string> hostCalls() {
        std::vector<std::string> names;
        for (const auto& call : host::AppActivity::getInstance()->calls()) {
            names.push_back(call.method);
        }
        return names;
    }
};
