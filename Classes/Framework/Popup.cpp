#include "Framework/Popup.h"

#include "Data/GameData.h"
#include "Framework/SoundManager.h"
#include "engine/LayoutLoader.h"

Popup::Popup() : gameData(GameData::getInstance()), soundManager(SoundManager::getInstance()) {}

Popup::~Popup() {
    if (csb) {
        csb->release();
    }
}

bool Popup::init(std::string file) {
    if (!Node::init()) {
        return false;
    }
    csbFile = std::move(file);
    engine::Node* loaded = engine::LayoutLoader::createNode(csbFile);
    if (!loaded) {
        return false;
    }
    // Not in the tree: without a reference of its own it would go with the frame's autorelease pool.
    loaded->retain();
    if (csb) {
        csb->release();
    }
    csb = loaded;
    return true;
}
