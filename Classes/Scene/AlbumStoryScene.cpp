/*
 * Puts the album story screen into a scene of its own: createScene gets the screen from create,
 * which returns null when init fails, and returns a scene only when both parts exist.
 */
#include "Scene/AlbumStoryScene.h"

#include <new>

engine::Scene* AlbumStoryScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    AlbumStoryScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

AlbumStoryScene* AlbumStoryScene::create() {
    AlbumStoryScene* screen = new (std::nothrow) AlbumStoryScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool AlbumStoryScene::init() {
    return SceneVani::init();
}

void AlbumStoryScene::onMoveScene(long) {}
