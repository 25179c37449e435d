/*
 * Calls run through here in two directions. Those from the game arrive at the bridge handlers that
 * install registers and all end in record, which stores the call, updates or reads the state and
 * then tells the listener. Those to the game start in the fire functions, which look up an export
 * and run it at once or queue it on the activity's thread. One mutex guards the profile, call
 * list, listener, text field and exports, and it is released before the listener or an export
 * runs. Install has to come before the game's first call.
 */
#include "host/AppActivity.h"

#include "engine/Log.h"

// The library's exports, referenced weakly: the host runs (and its tests link) without the game, as a
// JVM loads an activity whose native methods may be missing.
extern "C" {
__attribute__((weak)) void Java_jp_co_kelvani_lirra_AppActivity_cbAd(engine::HostEnv*, engine::HostClass*,
                                                                     int32_t);
__attribute__((weak)) void Java_jp_co_kelvani_lirra_AppActivity_cbReview(engine::HostEnv*, engine::HostClass*,
                                                                         int32_t);
__attribute__((weak)) void Java_jp_co_kelvani_lirra_AppActivity_cbShare(engine::HostEnv*, engine::HostClass*);
__attribute__((weak)) void
Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission(engine::HostEnv*, engine::HostClass*, int32_t);
}

namespace host {
namespace {

constexpr const char* kTag = "AppActivity";

// Both pointers refer to string literals, so entries can be copied freely.
struct MethodEntry {
    const char* name;
    const char* signature;
};

// Every static method of the activity that the library calls, with its JNI signature.
const std::vector<MethodEntry>& methodTable() {
    // Built on first use and never deleted, so the table stays usable while other statics are
    // being destroyed at exit.
    static const std::vector<MethodEntry>* table = new std::vector<MethodEntry>{
        {"initBanner", "(Ljava/lang/String;)V"},
        {"initInterstitial", "(Ljava/lang/String;)V"},
        {"initInterstitialSetting", "(Ljava/lang/String;I)V"},
        {"startBanner", "()V"},
        {"stopBanner", "()V"},
        {"releaseBanner", "()V"},
        {"startInterstitial", "()V"},
        {"stopInterstitial", "()V"},
        {"releaseInterstitial", "()V"},
        {"startInterstitialSetting", "()V"},
        {"stopInterstitialSetting", "()V"},
        {"releaseInterstitialSetting", "()V"},
        {"onLaunchBrowser", "(Ljava/lang/String;)V"},
        {"initTextField", "(FFFFLjava/lang/String;)V"},
        {"setTextFieldVisible", "(Z)V"},
        {"setTextFieldString", "(Ljava/lang/String;)V"},
        {"getTextFieldString", "()Ljava/lang/String;"},
        {"deleteKeyboard", "()V"},
        {"isAdTrackingEnabled", "()Z"},
        {"isInstalledApp", "(Ljava/lang/String;)Z"},
        {"trackInAppActivity", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"trackNewUserFunnel", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"trackInAppPurchasing", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"showMsg", "(Ljava/lang/String;)V"},
        {"showMsgReview",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
         "String;)V"},
        {"getVerString", "()Ljava/lang/String;"},
        {"getAdvertisingId", "()Ljava/lang/String;"},
        {"getLanguage", "()Ljava/lang/String;"},
        {"getUserAgent", "()Ljava/lang/String;"},
        {"requestStoragePermission", "()V"},
        {"restartApp", "()V"},
        {"reloadIntent", "()V"},
        {"onInitNotification", "()V"},
        {"onRegisterNotificationOnce", "(FLjava/lang/String;I)V"},
        {"onCancelAll", "(I)V"},
        {"onSetSubscription", "(Z)V"},
        {"onShareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"onShareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"onShareLine", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"onSaveImageToPhotos", "(Ljava/lang/String;)V"},
    };
    return *table;
}

// Gives the i-th argument if it exists and is a string, otherwise a shared empty string, so
// callers need no check of their own. The reference points into args and is good only as long as
// args lives.
const std::string& text(const std::vector<engine::HostArg>& args, size_t i) {
    static const std::string empty;
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i])
                                                                           : empty;
}

} // namespace

AppActivity* AppActivity::getInstance() {
    // Never deleted: the bridge handlers keep a pointer to this object, and its thread member is
    // not torn down at exit.
    static AppActivity* instance = new AppActivity();
    return instance;
}

AppActivity::AppActivity() : exports_(linkedExports()) {}

AppActivity::Exports AppActivity::linkedExports() {
    Exports e;
    // The address of a weak function that nothing defines is null, which is what the fire
    // functions test for.
    e.cbAd = &Java_jp_co_kelvani_lirra_AppActivity_cbAd;
    e.cbReview = &Java_jp_co_kelvani_lirra_AppActivity_cbReview;
    e.cbShare = &Java_jp_co_kelvani_lirra_AppActivity_cbShare;
    e.cbRequestPermission = &Java_jp_co_kelvani_lirra_AppActivity_cbRequestPermission;
    return e;
}

void AppActivity::install() {
    auto* bridge = engine::HostBridge::getInstance();
    for (const auto& entry : methodTable()) {
        // The handler outlives this loop, so it captures its own copy of the name. That name is
        // how record tells the methods apart, since they all share one handler body.
        const std::string name = entry.name;
        bridge->registerStaticMethod(
            kClassName, name, entry.signature,
            [this, name](const std::vector<engine::HostArg>& args) { return record(name, args); });
    }
}

// Methods without a branch below are only stored and reported, and their answer stays a default
// HostResult. The branches compare names, so a method renamed in the table must be renamed here
// too.
engine::HostResult AppActivity::record(const std::string& method, const std::vector<engine::HostArg>& args) {
    std::function<void(const HostCall&)> listener;
    engine::HostResult answer;
    HostCall call{method, args};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
        // The listener is copied under the lock and called after it is released. The mutex is not
        // recursive, so a listener that asked for calls() or the profile would otherwise deadlock.
        listener = listener_;
        if (method == "initTextField") {
            // The signature is four floats and then the text, so the text is argument 4.
            textField_ = text(args, 4);
        } else if (method == "setTextFieldString") {
            textField_ = text(args, 0);
        } else if (method == "setTextFieldVisible") {
            textFieldVisible_ = std::get<bool>(args[0]);
        } else if (method == "getTextFieldString") {
            answer = textField_;
        } else if (method == "isAdTrackingEnabled") {
            answer = profile_.adTrackingEnabled;
        } else if (method == "isInstalledApp") {
            answer = profile_.installedPackages.count(text(args, 0)) > 0;
        } else if (method == "getVerString") {
            answer = profile_.appVersion;
        } else if (method == "getAdvertisingId") {
            answer = profile_.advertisingId;
        } else if (method == "getLanguage") {
            answer = profile_.language;
        } else if (method == "getUserAgent") {
            answer = profile_.userAgent;
        }
    }
    if (listener) {
        listener(call);
    }
    return answer;
}

void AppActivity::setProfile(const HostProfile& profile) {
    std::lock_guard<std::mutex> lock(mutex_);
    profile_ = profile;
}

// Returns a copy, so the caller can read it while another thread sets a new profile.
HostProfile AppActivity::getProfile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return profile_;
}

// A snapshot: calls recorded later do not show up in the returned list.
std::vector<HostCall> AppActivity::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

// Keeps the order in which the calls came; the list is empty if the method was never called.
std::vector<HostCall> AppActivity::callsTo(const std::string& method) const {
    std::vector<HostCall> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& c : calls_) {
        if (c.method == method) {
            out.push_back(c);
        }
    }
    return out;
}

void AppActivity::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

// An empty function turns reporting off. A call already past its locked part may still reach the
// previous listener, because record works on a copy.
void AppActivity::setCallListener(std::function<void(const HostCall&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

// Reads the field directly, so unlike the host method of the same name it adds nothing to the
// recorded calls.
std::string AppActivity::getTextFieldString() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textField_;
}

bool AppActivity::isTextFieldVisible() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textFieldVisible_;
}

// A null member makes the matching fire function log a warning and do nothing. Calls already
// queued keep the pointer they were fired with.
void AppActivity::setExports(const Exports& exports) {
    std::lock_guard<std::mutex> lock(mutex_);
    exports_ = exports;
}

// With CallingThread the callback has finished when this returns; with HostThread it has only been
// queued, and waitIdle is the way to wait for it.
void AppActivity::fire(From from, std::function<void()> call) {
    if (from == From::CallingThread) {
        call();
    } else {
        thread_.post(std::move(call));
    }
}

void AppActivity::fireAd(int32_t code, From from) {
    // The pointer is read under the lock, which ends with this lambda. The callback may call host
    // methods, and those take the same mutex in record.
    auto fn = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return exports_.cbAd;
    }();
    if (!fn) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "cbAd is not exported; nothing fired");
        return;
    }
    // The callbacks get null for both the environment and the class, so a substitute set through
    // setExports must not use them.
    fire(from, [fn, code] { fn(nullptr, nullptr, code); });
}

void AppActivity::fireReview(int32_t button, From from) {
    // Follows the same steps as fireAd: pointer read under the lock, null check, then the call
    // with the button value bound in.
    auto fn = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return exports_.cbReview;
    }();
    if (!fn) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "cbReview is not exported; nothing fired");
        return;
    }
    fire(from, [fn, button] { fn(nullptr, nullptr, button); });
}

void AppActivity::fireShare(From from) {
    auto fn = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return exports_.cbShare;
    }();
    if (!fn) {
        engine::Log::write(engine::LogPriority::Warn, kTag, "cbShare is not exported; nothing fired");
        return;
    }
    // This callback takes no value, so only the pointer is captured.
    fire(from, [fn] { fn(nullptr, nullptr); });
}

void AppActivity::fireRequestPermission(int32_t value, From from) {
    // The value is passed on unchanged; no range is checked here.
    auto fn = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return exports_.cbRequestPermission;
    }();
    if (!fn) {
        engine::Log::write(engine::LogPriority::Warn, kTag,
                           "cbRequestPermission is not exported; nothing fired");
        return;
    }
    fire(from, [fn, value] { fn(nullptr, nullptr, value); });
}

void AppActivity::waitIdle() {
    thread_.waitIdle();
}

} // namespace host
