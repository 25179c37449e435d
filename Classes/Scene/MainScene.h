#pragma once

#include "Scene/SceneVani.h"

#include <string>
#include <vector>

// The home screen. For now only its place in the scene shell: its scene type and its creator.
class MainScene : public SceneVani {
public:
    static engine::Scene* createScene();
    static MainScene* create();

    void onMoveScene(long code) override;

    // The layer of the base node: k up to 2, otherwise k + 1236.
    static int getZorder(int k) { return k <= 2 ? k : k + 1236; }

    // The push-request picture under the tutorial talk of group 10; the permission prompt follows the talk.
    void showPopupRequestPushOn();

protected:
    MainScene() { setSceneType(kSceneTypeMain); }
    bool init() override;

private:
    // Both removals of the push request share one one-shot key: what is due is collected here, so a
    // second removal scheduled in the same frame is not lost with its dropped timer.
    void removeTutorialTalkPopupNextFrame(const std::string& childName);

    std::vector<std::string> popupsToRemove;
};
