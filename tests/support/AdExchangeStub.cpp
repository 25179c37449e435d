/*
 * Answers the game's ad requests from a fake transport that picks a reply by URL pattern. The zone
 * table comes first, then the host and transport are switched, and serveAd adds both the ad and
 * the picture its JSON points to. The HTTP client is a shared instance, so the transport has to be
 * taken out again at the end.
 */
#include "support/AdExchangeStub.h"

#include "Utils/BuildSettings.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"

#include <fstream>
#include <sstream>

namespace {
const char* kPicture = "https://img.test/ad.png";
}

void AdExchangeStub::prepare(GameWorld& world) {
    world.table("sdk_ids", {"id", "name", "android_id"},
                {{"1", "NATIVE_AD_CHAT_TALK", "zone-talk"},
                 {"2", "NATIVE_AD_CHAT_FRIENDS", "zone-friends"},
                 {"3", "NATIVE_AD_CHAT_TIMELINE", "zone-tl"}});
}

void AdExchangeStub::install() {
    BuildSettings::getInstance()->set(BuildSettings::kAdExchangeHost, "ads.test");
    engine::HttpClient::getInstance()->setTransport(fake);
    engine::FakeHttpTransport::Reply ok;
    ok.body = "ok";
    fake->addReply("https://t.test/*", ok);
}

void AdExchangeStub::uninstall() {
    engine::HttpClient::getInstance()->setTransport(nullptr);
}

void AdExchangeStub::serveAd(const std::string& zone, const std::string& pictureKey,
                             const std::string& title) {
    engine::FakeHttpTransport::Reply ad;
    // The JSON is joined by hand with no escaping, so a title must not contain quotes or
    // backslashes.
    ad.body = "{\"" + zone + "\":{\"title\":\"" + title + "\",\"description\":\"Detail\",\"" + pictureKey +
              "\":{\"url\":\"" + kPicture + "\"},\"landingURL\":\"" + kLanding +
              "\",\"trackings\":[\"https://t.test/imp\"]}}";
    fake->addReply("https://ads.test/yie/ld/nad*", ad);

    // The image goes through a file to get its encoded bytes, which then become the reply body.
    const std::string path = dir.path() + "ad.png";
    engine::Image(40, 30, 200, 40, 40, 255).saveToFile(path);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    engine::FakeHttpTransport::Reply picture;
    picture.body = bytes.str();
    fake->addReply(kPicture, picture);
}
