#pragma once

#include "Scene/SceneVani.h"

// The home screen. For now only its place in the scene shell: its scene type and its creator.
class MainScene : public SceneVani {
public:
    static engine::Scene* createScene();
    static MainScene* create();

    void onMoveScene(long code) override;

protected:
    MainScene() { setSceneType(kSceneTypeMain); }
    bool init() override;
};
