#pragma once

#include "support/GameWorld.h"
#include "support/TempDir.h"

#include "engine/FakeHttpTransport.h"

#include <memory>
#include <string>

// The ad exchange behind the in-feed slots, scripted: the chat zones in "sdk_ids", the exchange host, and
// a fake transport that fails every request until serveAd gives the exchange one ad for every call.
class AdExchangeStub {
public:
    static constexpr const char* kLanding = "https://land.test/chat";

    // Before the game state loads.
    void prepare(GameWorld& world);
    // After it has loaded; uninstall before the engine shuts down.
    void install();
    void uninstall();
    // A complete ad of the zone with its picture under pictureKey ("icon" or "screenshots").
    void serveAd(const std::string& zone, const std::string& pictureKey, const std::string& title);

    std::shared_ptr<engine::FakeHttpTransport> fake = std::make_shared<engine::FakeHttpTransport>();

private:
    TempDir dir;
};
