#pragma once

#include "Scene/SceneVani.h"

// The character select. For now only its place in the scene shell: its scene type and its creator.
class CharaSelectScene : public SceneVani {
public:
    static engine::Scene* createScene(bool fromAlbum);
    static CharaSelectScene* create(bool fromAlbum);

    void onMoveScene(long code) override;

protected:
    CharaSelectScene() { setSceneType(kSceneTypeCharaSelect); }
    bool init(bool fromAlbum);

    bool fromAlbum = false;
};
