#pragma once

#include "Scene/SceneVani.h"

// The album story replay. For now only its place in the scene shell: its scene type and its creator.
class AlbumStoryScene : public SceneVani {
public:
    static engine::Scene* createScene();
    static AlbumStoryScene* create();

    void onMoveScene(long code) override;

protected:
    AlbumStoryScene() { setSceneType(kSceneTypeAlbumStory); }
    bool init() override;
};
