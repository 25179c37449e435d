/*
 * Builds the story screen in two steps: create() constructs and initialises the layer and hands it
 * to autorelease, then createScene() puts it into an engine scene, giving null when either is
 * missing.
 */
#include "Scene/StoryScene.h"

#include <new>

engine::Scene* StoryScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    StoryScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

StoryScene* StoryScene::create() {
    StoryScene* screen = new (std::nothrow) StoryScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool StoryScene::init() {
    return SceneVani::init();
}

void StoryScene::onMoveScene(long) {}
