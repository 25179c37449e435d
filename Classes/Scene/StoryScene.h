#pragma once

#include "Scene/SceneVani.h"

// The stage story. For now only its place in the scene shell: its scene type and its creator.
class StoryScene : public SceneVani {
public:
    static engine::Scene* createScene();
    static StoryScene* create();

    void onMoveScene(long code) override;

protected:
    StoryScene() { setSceneType(kSceneTypeStory); }
    bool init() override;
};
