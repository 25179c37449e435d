/*
 * Calls static methods of the host activity through the engine's bridge. The typed wrappers share
 * one lookup-and-call helper and differ in how they unpack its result, turning a failed call into
 * false or an empty string.
 */
#include "Framework/NativeExtCall.h"

namespace NativeExt {
namespace detail {

namespace {

// The result pointer may be null, as callVoid passes it when no answer is wanted.
bool invoke(const char* method, const char* signature, const std::vector<Arg>& args,
            engine::HostResult* result) {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    engine::HostMethodInfo info;
    if (!bridge->getStaticMethodInfo(info, kActivityClass, method, signature)) {
        return false;
    }
    return bridge->call(info, args, result);
}

} // namespace

Arg text(const char* value) {
    return std::string(value ? value : "");
}

bool callVoid(const char* method, const char* signature, const std::vector<Arg>& args) {
    return invoke(method, signature, args, nullptr);
}

bool callBool(const char* method, const char* signature, const std::vector<Arg>& args) {
    engine::HostResult result;
    if (!invoke(method, signature, args, &result)) {
        return false;
    }
    // get_if yields null when the host answered with another type, which then reads as false.
    const bool* answer = std::get_if<bool>(&result);
    return answer && *answer;
}

std::string callString(const char* method, const char* signature, const std::vector<Arg>& args) {
    engine::HostResult result;
    if (!invoke(method, signature, args, &result)) {
        return "";
    }
    const std::string* answer = std::get_if<std::string>(&result);
    return answer ? *answer : std::string();
}

} // namespace detail
} // namespace NativeExt
