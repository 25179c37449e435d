#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The engine project's sample screen: a greeting, a picture and a button that ends the engine.
class HelloWorld : public engine::Layer {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HelloWorld)
    bool init() override;

    void menuCloseCallback(engine::Ref* sender);

protected:
    HelloWorld() = default;
};
