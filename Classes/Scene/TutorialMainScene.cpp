/*
 * Builds the tutorial home screen: create() returns an autoreleased layer, or deletes it and
 * returns null when init() fails, and createScene() adds that layer to a new engine scene for the
 * caller to run.
 */
#include "Scene/TutorialMainScene.h"

#include <new>

engine::Scene* TutorialMainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    TutorialMainScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

TutorialMainScene* TutorialMainScene::create() {
    TutorialMainScene* screen = new (std::nothrow) TutorialMainScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool TutorialMainScene::init() {
    return SceneVani::init();
}

void TutorialMainScene::onMoveScene(long) {}
