#pragma once

#include "Scene/SceneVani.h"

// The opening. For now only its place in the scene shell: its scene type and its creator.
class PrologueScene : public SceneVani {
public:
    static engine::Scene* createScene(bool fromAlbum);
    static PrologueScene* create(bool fromAlbum);

    void onMoveScene(long code) override;

protected:
    PrologueScene() { setSceneType(kSceneTypePrologue); }
    bool init(bool fromAlbum);

    bool fromAlbum = false;
};
