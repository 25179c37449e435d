#pragma once

#include "Scene/SceneVani.h"

// The tutorial version of the home screen. For now only its place in the scene shell: its scene type and its
// creator.
class TutorialMainScene : public SceneVani {
public:
    static engine::Scene* createScene();
    static TutorialMainScene* create();

    void onMoveScene(long code) override;

protected:
    TutorialMainScene() { setSceneType(kSceneTypeTutorialMain); }
    bool init() override;
};
