#include "Scene/PrologueScene.h"

#include <new>

engine::Scene* PrologueScene::createScene(bool fromAlbum) {
    engine::Scene* scene = engine::Scene::create();
    PrologueScene* screen = create(fromAlbum);
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

PrologueScene* PrologueScene::create(bool fromAlbum) {
    PrologueScene* screen = new (std::nothrow) PrologueScene();
    if (screen && screen->init(fromAlbum)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool PrologueScene::init(bool fromAlbum) {
    this->fromAlbum = fromAlbum;
    return SceneVani::init();
}

void PrologueScene::onMoveScene(long) {}
