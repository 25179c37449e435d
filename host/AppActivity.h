#pragma once

#include "engine/HostBridge.h"
#include "host/HostProfile.h"
#include "host/HostThread.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// One call that reached the host activity.
struct HostCall {
    std::string method;
    std::vector<engine::HostArg> args;
};

// The stand-in of the Android host activity "jp/co/kelvani/lirra/AppActivity": every static method the
// library calls, registered with the engine's host bridge. Each call is recorded with its arguments;
// value calls answer from the profile; the native text field keeps its text. It also fires the
// library's four exported callbacks, from the calling thread or from the activity's own thread, as the
// real host does.
class AppActivity {
public:
    static constexpr const char* kClassName = "jp/co/kelvani/lirra/AppActivity";

    // The library's exported callbacks; by default the ones linked into the process (null when the game
    // library isn't linked, then firing is logged and does nothing). Tests may substitute their own.
    struct Exports {
        void (*cbAd)(engine::HostEnv*, engine::HostClass*, int32_t) = nullptr;
        void (*cbReview)(engine::HostEnv*, engine::HostClass*, int32_t) = nullptr;
        void (*cbShare)(engine::HostEnv*, engine::HostClass*) = nullptr;
        void (*cbRequestPermission)(engine::HostEnv*, engine::HostClass*, int32_t) = nullptr;
    };
    enum class From { CallingThread, HostThread };

    static AppActivity* getInstance();

    // Registers every method with the bridge (again after HostBridge::unregisterAll).
    void install();

    void setProfile(const HostProfile& profile);
    HostProfile getProfile() const;

    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsTo(const std::string& method) const;
    void clearCalls();
    // Told of each call as it happens (the runner shows message boxes and opened URLs this way).
    void setCallListener(std::function<void(const HostCall&)> listener);

    std::string getTextFieldString() const;
    bool isTextFieldVisible() const;

    void setExports(const Exports& exports);
    static Exports linkedExports();

    void fireAd(int32_t code, From from = From::HostThread);
    void fireReview(int32_t button, From from = From::HostThread);
    void fireShare(From from = From::HostThread);
    void fireRequestPermission(int32_t value, From from = From::HostThread);
    // Returns once everything fired from the host thread so far has run.
    void waitIdle();
    bool isHostThread() const { return thread_.isCurrent(); }

private:
    AppActivity();
    engine::HostResult record(const std::string& method, const std::vector<engine::HostArg>& args);
    void fire(From from, std::function<void()> call);

    mutable std::mutex mutex_;
    HostProfile profile_;
    std::vector<HostCall> calls_;
    std::function<void(const HostCall&)> listener_;
    std::string textField_;
    bool textFieldVisible_ = false;
    Exports exports_;
    HostThread thread_;
};

} // namespace host
