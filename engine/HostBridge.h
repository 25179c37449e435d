#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// Opaque stand-ins for what the host passes to the library's exported callbacks (the JNI environment and
// the calling class). The library never looks inside them.
struct HostEnv;
struct HostClass;

// One argument of a host call: a Java String, int, float or boolean.
using HostArg = std::variant<std::string, int, float, bool>;
// What a host method gives back: nothing (void), a boolean or a String.
using HostResult = std::variant<std::monostate, bool, std::string>;
using HostMethod = std::function<HostResult(const std::vector<HostArg>&)>;

// A static method found by class, name and JNI signature.
struct HostMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
    std::string argKinds;  // one of "sifb" per argument
    char returnKind = 'v'; // 'v', 'b' or 's'
    HostMethod method;
};

// The bridge to the host activity, standing in for JNI's static method calls. The host registers its
// static methods under class, name and signature; the game looks one up and calls it. A method that
// can't be looked up, or arguments that don't fit its signature, make no call and give the empty result
// (false, empty text), with a log line.
//
// Signatures use the JNI forms for the types that pass: "Ljava/lang/String;", "I", "F", "Z", and "V",
// "Z" or "Ljava/lang/String;" as the result.
class HostBridge {
public:
    static HostBridge* getInstance();

    // Host side. False (logged) when the signature uses a type that can't pass.
    bool registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, HostMethod method);
    void unregisterAll();

    // Game side.
    bool getStaticMethodInfo(HostMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) const;
    // False when the arguments don't fit the signature (then nothing is called).
    bool call(const HostMethodInfo& info, const std::vector<HostArg>& args, HostResult* result) const;

    template <typename... A>
    bool callStaticVoidMethod(const std::string& cls, const std::string& name, const std::string& sig,
                              A... args) {
        return invoke(cls, name, sig, 'v', {toArg(args)...}, nullptr);
    }
    template <typename... A>
    bool callStaticBooleanMethod(const std::string& cls, const std::string& name, const std::string& sig,
                                 A... args) {
        HostResult result;
        return invoke(cls, name, sig, 'b', {toArg(args)...}, &result) && std::get<bool>(result);
    }
    template <typename... A>
    std::string callStaticStringMethod(const std::string& cls, const std::string& name,
                                       const std::string& sig, A... args) {
        HostResult result;
        return invoke(cls, name, sig, 's', {toArg(args)...}, &result) ? std::get<std::string>(result) : "";
    }

    // Parses a signature into argument kinds and the result kind; false for any type that can't pass.
    static bool parseSignature(const std::string& signature, std::string& argKinds, char& returnKind);

private:
    HostBridge() = default;
    // A null text passes as the empty text.
    static HostArg toArg(const char* v) { return std::string(v ? v : ""); }
    static HostArg toArg(const std::string& v) { return v; }
    static HostArg toArg(int v) { return v; }
    static HostArg toArg(float v) { return v; }
    static HostArg toArg(double v) { return static_cast<float>(v); }
    static HostArg toArg(bool v) { return v; }
    bool invoke(const std::string& cls, const std::string& name, const std::string& sig, char expectedReturn,
                const std::vector<HostArg>& args, HostResult* result) const;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, HostMethodInfo> methods_;
};

} // namespace engine
