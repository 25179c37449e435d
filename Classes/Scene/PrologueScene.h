#pragma once

#include "Scene/SceneVani.h"

#include <cstddef>

namespace engine {
class TimelineAction;
}

// The opening: one long timeline of the opening layout in four stretches, the last three with a glass
// sound, then on to the opening story. Coming from the album a tap skips it back to the story replay.
class PrologueScene : public SceneVani {
public:
    static constexpr const char* kLayout = "csb/lirra/OP/res/op_scene.csb";
    static constexpr const char* kMusic = "bgm_op";
    static constexpr int kLayoutTag = 1;

    static engine::Scene* createScene(bool fromAlbum);
    static PrologueScene* create(bool fromAlbum);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMoveScene(long code) override;

    void initUI(bool fromAlbum);
    bool isFromAlbum() const { return fromAlbum; }
    engine::TimelineAction* getTimeline() const { return timeline; }

protected:
    PrologueScene() { setSceneType(kSceneTypePrologue); }

    bool fromAlbum = false;

private:
    void playStep(std::size_t step);

    engine::TimelineAction* timeline = nullptr;
};
