#pragma once

#include "Scene/SceneVani.h"

#include <new>
#include <vector>

// A screen of any scene type that only records the move codes the base hands it.
class ProbeScene : public SceneVani {
public:
    static ProbeScene* create(kSceneType type) {
        ProbeScene* scene = new (std::nothrow) ProbeScene();
        if (!scene) {
            return nullptr;
        }
        scene->setSceneType(type);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    void onMoveScene(long code) override { moves.push_back(code); }
    std::vector<long> moves;
};
