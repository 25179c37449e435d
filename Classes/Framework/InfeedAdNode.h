#pragma once

#include "engine/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpResponse;
class Sprite;
class Text;
} // namespace engine

class ApiCenter;

// An ad slot filled with a native ad of the exchange: the owner builds the slot's nodes from its own
// layout and hands them over; the node asks the exchange for its zone's ad, shows its picture and texts,
// sends the impression trackers and opens the landing page on a touch, again every refreshInterval
// seconds while it is on the stage.
class InfeedAdNode : public engine::Widget {
public:
    enum Type {
        kTypeMain = 0,
        kTypeChatTalk = 1,
        kTypeChatFriends = 2,
        kTypeChatTimeLine = 3,
    };

    static constexpr const char* kImageNodeName = "imageNode";
    static constexpr const char* kTouchNodeName = "touchNode";
    static constexpr const char* kRequestPath = "/yie/ld/nad";
    static constexpr const char* kAppPackage = "jp.co.kelvani.lirra";

    ENGINE_CREATE_FUNC(InfeedAdNode)
    ~InfeedAdNode() override;
    bool init() override;
    void onExit() override;

    virtual engine::Node* getBgImage() const { return bgImage; }
    virtual void setBgImage(engine::Node* node) { bgImage = node; }
    virtual engine::Text* getTtitleText() const { return titleText; }
    virtual void setTtitleText(engine::Text* text) { titleText = text; }
    virtual engine::Text* getDetailText() const { return detailText; }
    virtual void setDetailText(engine::Text* text) { detailText = text; }
    virtual engine::Node* getAddTouchNode() const { return addTouchNode; }
    virtual void setAddTouchNode(engine::Node* node) { addTouchNode = node; }

    void setRefreshInterval(float seconds) { refreshInterval = seconds; }
    float getRefreshInterval() const { return refreshInterval; }
    Type getType() const { return type; }
    const std::string& getZoneId() const { return zoneId; }
    const std::string& getRequestUrl() const { return requestUrl; }
    const std::vector<std::string>& getImpressionUrls() const { return impressionUrls; }
    bool isImpressionSent() const { return impressionSent; }
    float getImageWidth() const { return imageWidth; }
    float getImageHeight() const { return imageHeight; }
    // A refresh is waiting for the exchange or the picture.
    bool isRefreshing() const { return refreshHolds > 0; }

    // Reads the type's zone id and builds the exchange request from the device facts of this moment.
    void setType(Type value);
    void show();
    void hide();
    // Nothing new shows until the owner's nodes are set again.
    void stopUpdate();
    const std::string& getLinkUrl() const { return linkUrl; }
    void sendImp();
    void sendImpIfNeed();
    void accessForUrl(const std::string& url);
    // Fits value into the text's area, cut at a whole character and ended with "..." when it doesn't.
    void convertTextOverFlow(engine::Text* text, const std::string& value);

    // The sdk-id name whose id is the zone of a type; empty for an unknown type.
    static const char* sdkIdNameForType(Type value);
    // The reply member that holds the picture of a type's ads.
    static const char* pictureKeyForType(Type value);

protected:
    InfeedAdNode() = default;

private:
    struct Ad {
        std::string title;
        std::string description;
        std::string pictureUrl;
        std::string landingUrl;
        std::vector<std::string> trackings;
    };

    void updateInfeedAd();
    void onExchangeReply(engine::HttpResponse* response);
    void onPictureReply(const Ad& ad, engine::HttpResponse* response);
    // Parses the exchange reply; false when it carries no usable ad of this zone.
    bool parseAd(const std::string& body, Ad& out) const;
    void updateUI(const Ad& ad, engine::Sprite* sprite);
    void startTicker(const std::string& title);
    void addTouchArea();
    void openLink();
    // True when nothing but the running refreshes holds the node: it has left the scene.
    bool isOrphaned() const;
    void endRefresh();

    float refreshInterval = 10.0f;
    ApiCenter* apiCenter = nullptr;
    Type type = kTypeMain;
    std::string requestUrl;
    std::string linkUrl;
    engine::Node* bgImage = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* detailText = nullptr;
    engine::Node* addTouchNode = nullptr;
    std::string zoneId;
    std::vector<std::string> impressionUrls;
    bool impressionSent = false;
    float imageWidth = 0;
    float imageHeight = 0;

    // Holds taken by refreshes whose replies are still to come.
    unsigned int refreshHolds = 0;
    // The touch area belongs to the owner's tree and may outlive this node: its callable reaches the node
    // only through this handle, which the destructor clears.
    std::shared_ptr<InfeedAdNode*> selfHandle;
};
