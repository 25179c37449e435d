#include "Scene/MainScene.h"

#include <new>

engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    MainScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

MainScene* MainScene::create() {
    MainScene* screen = new (std::nothrow) MainScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool MainScene::init() {
    return SceneVani::init();
}

void MainScene::onMoveScene(long) {}
