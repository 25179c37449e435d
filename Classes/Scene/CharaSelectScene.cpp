/*
 * Creates the character select in two phases, storing fromAlbum before the SceneVani setup runs,
 * and wraps it in a scene, giving null when either object can't be made; a scene move requested
 * from here does nothing.
 */
#include "Scene/CharaSelectScene.h"

#include <new>

engine::Scene* CharaSelectScene::createScene(bool fromAlbum) {
    engine::Scene* scene = engine::Scene::create();
    CharaSelectScene* screen = create(fromAlbum);
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

CharaSelectScene* CharaSelectScene::create(bool fromAlbum) {
    CharaSelectScene* screen = new (std::nothrow) CharaSelectScene();
    if (screen && screen->init(fromAlbum)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool CharaSelectScene::init(bool fromAlbum) {
    this->fromAlbum = fromAlbum;
    return SceneVani::init();
}

void CharaSelectScene::onMoveScene(long) {}
