/*
 * Fills one ad slot from two chained requests, first the exchange's JSON and then the ad's
 * picture, and draws the result into nodes the owner hands over. Control runs from the refresh
 * timer through updateInfeedAd, onExchangeReply, parseAd and onPictureReply to updateUI, which
 * also reports the impression. The type has to be set before show, because it yields the zone id,
 * the request and the reply member to read. A running refresh holds a reference to the node across
 * both requests, and a reply that finds the node orphaned or bgImage cleared changes nothing on
 * screen.
 */
#include "Framework/InfeedAdNode.h"

#include "DataModel/DAO/SdkIdsDAO.h"
#include "Framework/ApiCenter.h"
#include "Framework/CommonNativeBridge.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVUtil.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/Place.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"

#include <boost/format.hpp>
#include <picojson.h>
#include <regex>

namespace {

const char* kTag = "InfeedAdNode";
const char* kRefreshKey = "INFEED_AD_REFRESH";
const char* kApiVersion = "1.0.0";
const char* kEllipsis = "...";
const int kTrackerConnectTimeout = 10;
// Room between two copies of the ticker's title.
const char* kTickerGap = "      ";
// Has to stay even: startTicker jumps back by half the text's width, and the jump goes unseen only
// when that half holds whole copies of the title.
const int kTickerCopies = 4;
const float kTickerSecondsPerPoint = 0.025f;
const float kTickerY = 9.0f;

// Byte length of the last UTF-8 character of text (0 for an empty text).
size_t lastCharacterBytes(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the scan steps back over them to
    // the lead byte. For "aあ" (61 E3 81 82) n goes from 4 to 2, and 4 - 1 = 3 bytes are returned.
    size_t n = text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n - 1]) & 0xC0) == 0x80) {
        --n;
    }
    // A lone continuation run with no lead byte counts as one broken character.
    return n == 0 ? text.size() : text.size() - (n - 1);
}

void dropLastCharacter(std::string& text) {
    text.resize(text.size() - lastCharacterBytes(text));
}

bool fits(const engine::Text* text, float height) {
    const float shown = text->getContentSize().height;
    return shown > 0 && shown <= height;
}

const picojson::value* member(const picojson::object& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &it->second;
}

// An optional text: absent is fine, anything but a string is not.
bool optionalText(const picojson::object& object, const char* name, std::string& out) {
    const picojson::value* value = member(object, name);
    if (!value) {
        return true;
    }
    if (!value->is<std::string>()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

} // namespace

InfeedAdNode::~InfeedAdNode() {
    // The handle is missing when init failed before making it. Writing null through it, rather
    // than resetting it, is what shows the node's end to touch listeners holding their own copy.
    if (selfHandle) {
        *selfHandle = nullptr;
    }
}

bool InfeedAdNode::init() {
    if (!engine::Widget::init()) {
        return false;
    }
    apiCenter = ApiCenter::getInstance();
    selfHandle = std::make_shared<InfeedAdNode*>(this);
    return true;
}

void InfeedAdNode::onExit() {
    engine::Widget::onExit();
    stopUpdate();
}

const char* InfeedAdNode::sdkIdNameForType(Type value) {
    switch (value) {
    case kTypeMain:
        return "NATIVE_AD_MAIN";
    case kTypeChatTalk:
        return "NATIVE_AD_CHAT_TALK";
    case kTypeChatFriends:
        return "NATIVE_AD_CHAT_FRIENDS";
    case kTypeChatTimeLine:
        return "NATIVE_AD_CHAT_TIMELINE";
    }
    return "";
}

const char* InfeedAdNode::pictureKeyForType(Type value) {
    return value == kTypeChatTalk || value == kTypeChatFriends ? "icon" : "screenshots";
}

// Best called while no refresh runs: parseAd reads the zone id and the type when the reply comes,
// not as they were when the request went out.
void InfeedAdNode::setType(Type value) {
    type = value;
    zoneId = SdkIdsDAO::getInstance()->getIdByName(sdkIdNameForType(value));

    using KVUtil::StringUtil::getUrlEncodedText;
    using NativeExt::CommonNativeBridge;
    BuildSettings* settings = BuildSettings::getInstance();
    const std::string base = "https://" + settings->getString(BuildSettings::kAdExchangeHost) + kRequestPath;
    // std::to_string writes a float with six decimals, so a width of 640 goes out as
    // sw=640.000000. The format string and its twelve arguments have to stay in step, as
    // boost::format throws on a mismatch.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Every value is encoded: the ids and the language come from the device and must not break the query.
    requestUrl =
        (boost::format("%s?apiv=%s&zoneid=%s&ua=%s&ad_track=%s&i_adid=%s&ap_id=%s&ap_name=%s&lan=%s&sw=%s&"
                       "sh=%s&tkf=%s") %
         base % kApiVersion % getUrlEncodedText(zoneId) %
         getUrlEncodedText(CommonNativeBridge::getUserAgent()) %
         (CommonNativeBridge::isAdTrackingEnabled() ? "1" : "0") %
         getUrlEncodedText(CommonNativeBridge::getAdId()) % getUrlEncodedText(kAppPackage) %
         getUrlEncodedText(settings->getString(BuildSettings::kAppTitle)) %
         getUrlEncodedText(CommonNativeBridge::getLanguage()) % std::to_string(win.width) %
         std::to_string(win.height) % "1")
            .str();
}

void InfeedAdNode::show() {
    // Dropping the old timer first lets show be called again, with a new interval if need be,
    // without two timers running. The direct call at the end asks for an ad now instead of after
    // the first interval.
    unschedule(kRefreshKey);
    schedule([this](float) { updateInfeedAd(); }, refreshInterval, kRefreshKey);
    updateInfeedAd();
}

void InfeedAdNode::hide() {
    setVisible(false);
    stopUpdate();
}

void InfeedAdNode::stopUpdate() {
    unschedule(kRefreshKey);
    // Requests already sent are not cancelled. The null bgImage is what updateUI checks, so a late
    // reply is dropped without touching nodes the owner may have destroyed.
    bgImage = nullptr;
    titleText = nullptr;
    detailText = nullptr;
    linkUrl.clear();
}

void InfeedAdNode::sendImp() {
    for (const std::string& url : impressionUrls) {
        accessForUrl(url);
    }
    impressionSent = true;
}

void InfeedAdNode::sendImpIfNeed() {
    if (!impressionSent) {
        sendImp();
    }
}

void InfeedAdNode::accessForUrl(const std::string& url) {
    // regex_search finds "http" anywhere in the text, so this only drops plain non-links without a
    // log line; isAllowedUrl below decides on the rest. The expression is static so that it is
    // compiled once.
    static const std::regex kHttp("http.*");
    if (!std::regex_search(url, kHttp)) {
        return;
    }
    if (!engine::HttpClient::isAllowedUrl(url)) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "tracker is not a web address, not sent");
        return;
    }
    engine::HttpClient::getInstance()->setTimeoutForConnect(kTrackerConnectTimeout);
    apiCenter->getData(url, nullptr, true, 0);
}

// Each running refresh owns one reference, so a count no higher than the holds means nobody else
// keeps the node. With two refreshes running in the scene the count is at least 3 against 2 holds;
// once the last outside owner lets go it is 2 against 2.
bool InfeedAdNode::isOrphaned() const {
    return getReferenceCount() <= refreshHolds;
}

void InfeedAdNode::endRefresh() {
    // The counter goes down first, because release may destroy the node. For the same reason
    // callers leave the node alone after this call.
    --refreshHolds;
    release();
}

void InfeedAdNode::updateInfeedAd() {
    if (requestUrl.empty()) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "no request: the type was never set");
        return;
    }
    // The callable captures a bare this, so the reference taken here keeps the node alive until
    // the reply. Each path through the two reply handlers gives it back once, through endRefresh.
    retain();
    ++refreshHolds;
    apiCenter->getData(
        requestUrl,
        [this](engine::HttpClient*, engine::HttpResponse* response) { onExchangeReply(response); }, true, 0);
}

void InfeedAdNode::onExchangeReply(engine::HttpResponse* response) {
    if (isOrphaned()) {
        endRefresh();
        return;
    }
    // Handed to the picture's callable by copy, since this local is gone by the time that reply
    // comes.
    Ad ad;
    if (!KVUtil::Util::validateAPIResponse(response) || !parseAd(response->getResponseData(), ad)) {
        endRefresh();
        return;
    }
    // The picture request keeps the same hold; the refresh ends with its reply.
    apiCenter->getData(
        ad.pictureUrl,
        [this, ad](engine::HttpClient*, engine::HttpResponse* picture) { onPictureReply(ad, picture); }, true,
        0);
}

bool InfeedAdNode::parseAd(const std::string& body, Ad& out) const {
    picojson::value root;
    std::string error;
    auto end = picojson::parse(root, body.begin(), body.end(), &error);
    // The whole body must be the JSON text: the parser stops quietly after the first value.
    while (end != body.end() && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')) {
        ++end;
    }
    if (!error.empty() || end != body.end() || !root.is<picojson::object>()) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "exchange reply is not a JSON object");
        return false;
    }
    const picojson::value* adValue = member(root.get<picojson::object>(), zoneId.c_str());
    if (!adValue || !adValue->is<picojson::object>()) {
        engine::Log::print(engine::LogPriority::Info, kTag, "no ad for zone %s", zoneId.c_str());
        return false;
    }
    const picojson::object& ad = adValue->get<picojson::object>();

    const picojson::value* landing = member(ad, "landingURL");
    const picojson::value* trackings = member(ad, "trackings");
    if (!landing || !landing->is<std::string>() || !trackings || !trackings->is<picojson::array>()) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "ad without landingURL or trackings");
        return false;
    }
    // Filled locally and moved to out only at the end, so a rejected ad leaves the caller's value
    // untouched.
    Ad result;
    result.landingUrl = landing->get<std::string>();
    for (const picojson::value& tracking : trackings->get<picojson::array>()) {
        if (!tracking.is<std::string>()) {
            engine::Log::write(engine::LogPriority::Warn, kTag, "ad with a tracker that is not a text");
            return false;
        }
        result.trackings.push_back(tracking.get<std::string>());
    }
    if (!optionalText(ad, "title", result.title) || !optionalText(ad, "description", result.description)) {
        engine::Log::write(engine::LogPriority::Warn, kTag,
                           "ad with a title or description that is not a text");
        return false;
    }
    if (result.title.empty()) {
        result.title = result.description;
    }
    if (result.description.empty()) {
        result.description = result.title;
    }
    const picojson::value* picture = member(ad, pictureKeyForType(type));
    const picojson::value* url = picture && picture->is<picojson::object>()
                                     ? member(picture->get<picojson::object>(), "url")
                                     : nullptr;
    if (!url || !url->is<std::string>()) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "ad without %s url", pictureKeyForType(type));
        return false;
    }
    result.pictureUrl = url->get<std::string>();
    out = std::move(result);
    return true;
}

void InfeedAdNode::onPictureReply(const Ad& ad, engine::HttpResponse* response) {
    if (isOrphaned()) {
        endRefresh();
        return;
    }
    // A failed picture request still shows the ad, with its texts and no sprite. Bytes that do
    // arrive but give an image without a size end the refresh and leave the previous ad in place.
    engine::Sprite* sprite = nullptr;
    if (KVUtil::Util::validateAPIResponse(response)) {
        const std::string& bytes = response->getResponseData();
        engine::Image image;
        image.initWithBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        imageWidth = static_cast<float>(image.width());
        imageHeight = static_cast<float>(image.height());
        if (imageWidth <= 0 || imageHeight <= 0) {
            endRefresh();
            return;
        }
        sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(std::move(image)));
    }
    updateUI(ad, sprite);
    endRefresh();
}

void InfeedAdNode::updateUI(const Ad& ad, engine::Sprite* sprite) {
    if (!bgImage) {
        return;
    }
    impressionUrls = ad.trackings;
    linkUrl = ad.landingUrl;
    // The old picture goes even when there is no new one, so that it doesn't stay beside the texts
    // of another ad.
    bgImage->removeChildByName(kImageNodeName);
    if (sprite && sprite->getContentSize().width > 0) {
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setScale(bgImage->getContentSize().width / sprite->getContentSize().width);
        sprite->setPosition(engine::Vec2(0, 0));
        sprite->setName(kImageNodeName);
        bgImage->addChild(sprite);
    }

    if (type == kTypeMain) {
        startTicker(ad.title);
    } else {
        convertTextOverFlow(titleText, ad.title);
    }
    if (detailText) {
        convertTextOverFlow(detailText, ad.description);
    }
    addTouchArea();
    sendImp();
    setVisible(true);
}

void InfeedAdNode::startTicker(const std::string& title) {
    if (!titleText) {
        return;
    }
    titleText->stopAllActions();
    titleText->setTextAreaSize(engine::Size(0, titleText->getTextAreaSize().height));
    if (title.empty()) {
        titleText->setString("");
        return;
    }
    std::string text;
    for (int i = 0; i < kTickerCopies; ++i) {
        text += title + kTickerGap;
    }
    titleText->setString(text);
    // The text repeats itself, so jumping back by half its width is not visible.
    const float half = titleText->getContentSize().width / 2;
    // Each round puts the text back at x 0 and moves it left by half its width: four copies 800
    // points wide travel 400 points in 400 * 0.025 = 10 seconds.
    titleText->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(engine::Vec2(0, kTickerY)),
        engine::MoveBy::create(half * kTickerSecondsPerPoint, engine::Vec2(-half, 0)))));
}

void InfeedAdNode::addTouchArea() {
    // One area serves the later ads too, as openLink reads linkUrl at the moment of the touch. The
    // name check keeps refreshes from stacking further areas.
    if (!addTouchNode || addTouchNode->getChildByName(kTouchNodeName)) {
        return;
    }
    engine::Widget* area = engine::Widget::create();
    if (!area) {
        return;
    }
    area->setContentSize(addTouchNode->getContentSize());
    area->setAnchorPoint(engine::Vec2(0, 0));
    area->setPosition(engine::Vec2(0, 0));
    area->setTouchEnabled(true);
    area->setName(kTouchNodeName);
    std::shared_ptr<InfeedAdNode*> handle = selfHandle;
    area->addTouchEventListener([handle](engine::Ref*, engine::Widget::TouchEventType touch) {
        if (touch == engine::Widget::TouchEventType::BEGAN && *handle) {
            (*handle)->openLink();
        }
    });
    addTouchNode->addChild(area);
}

void InfeedAdNode::openLink() {
    if (!engine::HttpClient::isAllowedUrl(linkUrl)) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "landing page is not a web address, not opened");
        return;
    }
    NativeExt::CommonNativeBridge::launchBrowser(linkUrl.c_str());
}

void InfeedAdNode::convertTextOverFlow(engine::Text* text, const std::string& value) {
    if (!text) {
        return;
    }
    if (value.empty()) {
        text->setString("");
        return;
    }
    // With the height limit lifted, the content height follows the wrapped lines and can be
    // compared with the area's height. Each exit after this point puts the original area back.
    const engine::Size area = text->getTextAreaSize();
    text->setTextAreaSize(engine::Size(area.width, 0));
    std::string shown = value;
    text->setString(shown);
    // Cuts one character at a time and measures again. When not even the first character fits,
    // that character is left as the text.
    while (!fits(text, area.height)) {
        dropLastCharacter(shown);
        if (shown.empty()) {
            text->setTextAreaSize(area);
            return;
        }
        text->setString(shown);
    }
    if (shown.size() == value.size()) {
        text->setTextAreaSize(area);
        return;
    }
    // Make room for the ellipsis: at least its three bytes, in whole characters.
    std::string kept = shown;
    size_t freed = 0;
    // From "あいう" one character frees three bytes and leaves "あい..."; from "abcdef" three
    // characters go and "abc..." is left.
    while (!kept.empty() && freed < 3) {
        const size_t bytes = lastCharacterBytes(kept);
        kept.resize(kept.size() - bytes);
        freed += bytes;
    }
    while (true) {
        if (kept.empty()) {
            text->setString(value);
            break;
        }
        text->setString(kept + kEllipsis);
        if (fits(text, area.height)) {
            break;
        }
        // The dots can take more room than the letters they replaced, so trimming goes on until
        // the whole fits.
        dropLastCharacter(kept);
    }
    text->setTextAreaSize(area);
}
