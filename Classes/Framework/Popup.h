#pragma once

#include "engine/Node.h"

#include <string>

class GameData;
class SoundManager;

// The bare popup base of the in-house library: the game state and the sound manager at hand and a loaded
// layout that the subclass places itself.
class Popup : public engine::Node {
public:
    ~Popup() override;

    using engine::Node::init;

    virtual engine::Node* getCsb() { return csb; }
    // False when the layout can't be loaded. The layout is held, not added as a child.
    virtual bool init(std::string file);
    // Left to the subclasses.
    virtual bool initUI() = 0;
    virtual void addBtnEvent() = 0;

protected:
    Popup();

    GameData* gameData = nullptr;
    SoundManager* soundManager = nullptr;
    std::string csbFile;
    engine::Node* csb = nullptr;
};
