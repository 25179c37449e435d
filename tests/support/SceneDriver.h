#pragma once

#include "support/HeldTouch.h"

#include "engine/Vec2.h"

#include <string>

namespace engine {
class Node;
}

// Drives the current Director the way a player and the clock would. Paths are looked up from the
// running scene with Node::getChildByPath ("popup/group/btn_02", "//btn_02").

// Whole frames of 1/30 s: runFor(5.0) steps 150 frames; a part of a frame counts as a whole one.
void runFor(double seconds);
void stepFrames(int frames);
int framesFor(double seconds);

// The node at the path from the running scene, or null.
engine::Node* findNode(const std::string& path);

// Began at the node's centre and ended there, with no frame between. False (and nothing sent) when the
// node is missing.
bool tap(const std::string& path);
bool tap(const engine::Node* node);
void tapAt(const engine::Vec2& location);

// A touch begun at the node's centre and held; an absent node is held at (0, 0) and logs a failure.
HeldTouch hold(const std::string& path);
