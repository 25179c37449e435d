/*
 * Turns one downloaded JSON list into the campaigns kept in infoList. getPopupInfo stores the app
 * id and the callbacks and sends the request; onResponse unpacks the body with readList, passes it
 * to getAvailablePopupInfo and then runs one of the callbacks. Two limits kept in the user
 * defaults, the starts still to skip and the time of the last pass, are checked before a campaign
 * is looked at. Those checks write as well as read, so running the filter twice can give a
 * different outcome.
 */
#include "Framework/TovrelManager.h"

#include "Framework/ApiCenter.h"
#include "Framework/ArchiveContainer.h"
#include "Framework/CommonNativeBridge.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVUtil.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

const char* const kTag = "TovrelManager";
// Indexed by PlayerDataType, so the order must match the enum. The texts are also the saved keys:
// renaming one makes the stored value read as kUnset.
const char* const kPlayerDataKeys[] = {"skip_count", "last_displayed_at"};

// Typed reads that never throw: a member of another type reads as missing.
const picojson::value* member(const picojson::object& object, const std::string& key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

std::string textOf(const picojson::object& object, const std::string& key) {
    const picojson::value* v = member(object, key);
    return v && v->is<std::string>() ? v->get<std::string>() : "";
}

// A number given as a number or as a text holding one.
bool numberOf(const picojson::object& object, const std::string& key, double& out) {
    const picojson::value* v = member(object, key);
    if (!v) {
        return false;
    }
    if (v->is<double>()) {
        out = v->get<double>();
        return true;
    }
    if (v->is<std::string>()) {
        const std::string& text = v->get<std::string>();
        char* end = nullptr;
        // strtod stops at the first character it can't use: "12abc" gives 12, while "abc" leaves
        // end at the start of the text and fails. On failure out keeps its old value.
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end == text.c_str()) {
            return false;
        }
        out = value;
        return true;
    }
    return false;
}

const picojson::array* arrayOf(const picojson::object& object, const std::string& key) {
    const picojson::value* v = member(object, key);
    return v && v->is<picojson::array>() ? &v->get<picojson::array>() : nullptr;
}

bool containsText(const picojson::array* list, const std::string& text) {
    if (!list) {
        return false;
    }
    return std::any_of(list->begin(), list->end(), [&](const picojson::value& v) {
        return v.is<std::string>() && v.get<std::string>() == text;
    });
}

const picojson::object* appById(const picojson::array& apps, const std::string& id) {
    for (const picojson::value& app : apps) {
        if (app.is<picojson::object>() && textOf(app.get<picojson::object>(), "_id") == id) {
            return &app.get<picojson::object>();
        }
    }
    return nullptr;
}

} // namespace

TovrelManager* TovrelManager::getInstance() {
    static TovrelManager* instance = new (std::nothrow) TovrelManager();
    return instance;
}

void TovrelManager::getPopupInfo(const std::string& appId, std::function<void()> success,
                                 std::function<void()> failure) {
    ownAppId = appId;
    // Stored before the request goes out, so that the reply finds them. A later call replaces
    // both.
    onSuccess = std::move(success);
    onFailure = std::move(failure);
    const std::string url =
        "https://" + BuildSettings::getInstance()->getString(BuildSettings::kTovrelHost) + kListPath;
    request = ApiCenter::getInstance()->getData(
        url,
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onResponse(client, response); },
        true, 0);
}

void TovrelManager::onResponse(engine::HttpClient*, engine::HttpResponse* response) {
    request = nullptr;
    picojson::value list;
    if (!response || !response->isSucceed() || response->getResponseCode() != 200 ||
        !readList(response->getResponseData(), list)) {
        onGettingDataFinished(kResultFailure);
        return;
    }
    // Success means that the list could be read, not that a campaign passed: infoList may still be
    // empty when onSuccess runs.
    getAvailablePopupInfo(list);
    onGettingDataFinished(kResultSuccess);
}

void TovrelManager::onGettingDataFinished(Result result) {
    // The call goes through a copy, so a callback that starts another getPopupInfo can replace the
    // stored functions without destroying the one that is running.
    std::function<void()> done = result == kResultSuccess ? onSuccess : onFailure;
    if (done) {
        done();
    }
}

bool TovrelManager::readList(const std::string& body, picojson::value& out) const {
    std::string json;
    if (body.empty() || !ArchiveContainer::readFirstEntry(body, json)) {
        return false;
    }
    // picojson returns the error text; an empty one means the whole value was parsed.
    const std::string err = picojson::parse(out, json);
    if (!err.empty()) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "the cross-promotion list is not JSON");
        return false;
    }
    return true;
}

double TovrelManager::getPlayerData(PlayerDataType type) {
    return engine::UserDefault::getInstance()->getDoubleForKey(kPlayerDataKeys[type], kUnset);
}

void TovrelManager::setPlayerData(PlayerDataType type, double value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setDoubleForKey(kPlayerDataKeys[type], value);
    store->flush();
}

time_t TovrelManager::parseDate(const std::string& text) {
    std::tm tm{};
    // Only a null result counts as unreadable, so text after the minutes is ignored.
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M", &tm);
    if (!end) {
        return 0;
    }
    // -1 lets mktime work out whether daylight saving applies on that date; the 0 left by tm{}
    // would claim standard time.
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    return t == static_cast<time_t>(-1) ? 0 : t;
}

// Counts down one start per call. With skipFirst 3 the first call finds no count and stores 2, the
// next two store 1 and 0, and the fourth returns true, so three starts are skipped. The call that
// sets up the count returns false even when skipFirst is 0. An app entry without a readable
// skipFirst never passes.
bool TovrelManager::isFinishedFirstSkip(const picojson::object& app) {
    double skipFirst = 0;
    if (!numberOf(app, "skipFirst", skipFirst)) {
        return false;
    }
    const double count = getPlayerData(kPlayerDataTypeSkipCount);
    if (count == kUnset) {
        setPlayerData(kPlayerDataTypeSkipCount, skipFirst - 1);
        return false;
    }
    if (count <= 0) {
        return true;
    }
    setPlayerData(kPlayerDataTypeSkipCount, count - 1);
    return false;
}

// True on the first call and again once the interval has passed, the boundary included: with last
// 10000 and interval 3600, 13599 fails and 13600 passes. Passing stores now as the new start of
// the interval, so a second call right after it fails for a positive interval.
bool TovrelManager::isFinishedInterval(const picojson::object& app, long now) {
    double interval = 0;
    if (!numberOf(app, "skipInterval", interval)) {
        return false;
    }
    const double last = getPlayerData(kPlayerDataTypeLastDisplayedAt);
    if (last != kUnset && static_cast<double>(now) < last + interval) {
        return false;
    }
    setPlayerData(kPlayerDataTypeLastDisplayedAt, static_cast<double>(now));
    return true;
}

// Both ends are inclusive. An unreadable date is 0, which works differently on each side: a start
// of 0 counts as already begun, an end of 0 as long over.
bool TovrelManager::isDuringTime(const picojson::object& campaign, long now) {
    const time_t start = parseDate(textOf(campaign, "startDate"));
    const time_t end = parseDate(textOf(campaign, "endDate"));
    return start <= now && now <= end;
}

bool TovrelManager::isTargetOS(const picojson::object& campaign) {
    const picojson::array* platforms = arrayOf(campaign, "platforms");
    if (!platforms) {
        return false;
    }
    return std::any_of(platforms->begin(), platforms->end(), [](const picojson::value& v) {
        // JSON numbers are doubles, hence the comparison with a tolerance. A platform written as
        // text is not matched: [1, 2] passes, ["2"] doesn't.
        return v.is<double>() && std::fabs(v.get<double>() - kTargetOS) < DBL_EPSILON;
    });
}

bool TovrelManager::isInstalledTargetApp(const picojson::object& campaign,
                                         const picojson::array& apps) const {
    const picojson::object* target = appById(apps, textOf(campaign, "targetId"));
    // An advertised app the list doesn't name can't be checked: it counts as installed, so only a
    // campaign meant to show anyway gets through.
    if (!target) {
        return true;
    }
    // An app listed without a package name can't be checked either, so it too counts as installed.
    const std::string package = textOf(*target, "package");
    return package.empty() || NativeExt::CommonNativeBridge::isInstalledApp(package.c_str());
}

void TovrelManager::getAvailablePopupInfo(const picojson::value& list) {
    if (!list.is<picojson::object>()) {
        return;
    }
    const picojson::object& root = list.get<picojson::object>();
    const picojson::array* apps = arrayOf(root, "apps");
    const picojson::array* campaigns = arrayOf(root, "campaigns");
    if (!apps || !campaigns) {
        return;
    }
    const picojson::object* own = appById(*apps, ownAppId);
    if (!own) {
        return;
    }
    const long now = KVUtil::TimeUtil::getNow();
    // The order matters: while starts are still being skipped, || stops before isFinishedInterval,
    // so the interval's start time isn't touched.
    if (!isFinishedFirstSkip(*own) || !isFinishedInterval(*own, now)) {
        return;
    }
    for (const picojson::value& item : *campaigns) {
        if (!item.is<picojson::object>()) {
            continue;
        }
        const picojson::object& campaign = item.get<picojson::object>();
        double setting = 0;
        double installedDisplay = 0;
        // Only a readable value equal to 1 lifts the installed check; a missing one leaves it in
        // force.
        const bool showAnyway =
            numberOf(campaign, "installedDisplay", installedDisplay) && installedDisplay == 1;
        // The cheap list tests come first and the native installed check last, so the bridge is
        // asked only for campaigns that pass all the rest.
        if (!containsText(arrayOf(campaign, "dispatchApps"), ownAppId) || !isDuringTime(campaign, now) ||
            !numberOf(campaign, "setting", setting) || static_cast<long>(setting) != 1 ||
            !isTargetOS(campaign) || (!showAnyway && isInstalledTargetApp(campaign, *apps))) {
            continue;
        }
        TovrelInfo info;
        info._id = textOf(campaign, "_id");
        info.title = textOf(campaign, "title");
        info.text = textOf(campaign, "text");
        info.buttonText = textOf(campaign, "buttonText");
        info.buttonUrl = textOf(campaign, "buttonUrl");
        info.startDate = parseDate(textOf(campaign, "startDate"));
        info.endDate = parseDate(textOf(campaign, "endDate"));
        infoList.push_back(info);
    }
    // Latest end first; campaigns with equal ends keep their order. Ends 100, 300, 200 become 300,
    // 200, 100.
    std::stable_sort(infoList.begin(), infoList.end(),
                     [](const TovrelInfo& a, const TovrelInfo& b) { return a.endDate > b.endDate; });
}
