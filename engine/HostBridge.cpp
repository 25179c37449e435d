/*
 * Keeps a table of host functions under class, method and signature, and calls them with checked
 * arguments. Registering turns the signature into kind letters; invoke looks up the entry,
 * compares the return kind and hands over to call, which checks each argument before running the
 * function. Lookups copy the entry out under the mutex, so a host function runs without the lock
 * and may use the bridge itself.
 */
#include "engine/HostBridge.h"

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "HostBridge";
constexpr const char* kString = "Ljava/lang/String;";

// The signature is part of the key, so overloads are separate entries: class a/B, method run and
// signature (I)V give a/B.run(I)V.
std::string keyOf(const std::string& cls, const std::string& name, const std::string& sig) {
    return cls + "." + name + sig;
}

// Reads one type at pos; the kind letter, or 0 when the type can't pass.
char readType(const std::string& sig, size_t& pos) {
    if (pos >= sig.size()) {
        return 0;
    }
    switch (sig[pos]) {
    case 'I':
        ++pos;
        return 'i';
    case 'F':
        ++pos;
        return 'f';
    case 'Z':
        ++pos;
        return 'b';
    case 'V':
        ++pos;
        return 'v';
    case 'L':
        // String is the one object type accepted. On a refusal pos stays where it was.
        if (sig.compare(pos, std::char_traits<char>::length(kString), kString) == 0) {
            pos += std::char_traits<char>::length(kString);
            return 's';
        }
        return 0;
    default:
        return 0;
    }
}

// Nothing is converted: an int doesn't fit kind f, for example.
bool fits(const HostArg& arg, char kind) {
    switch (kind) {
    case 's':
        return std::holds_alternative<std::string>(arg);
    case 'i':
        return std::holds_alternative<int>(arg);
    case 'f':
        return std::holds_alternative<float>(arg);
    case 'b':
        return std::holds_alternative<bool>(arg);
    default:
        return false;
    }
}

} // namespace

HostBridge* HostBridge::getInstance() {
    static HostBridge* instance = new HostBridge();
    return instance;
}

// For (ILjava/lang/String;)V the argument kinds are "is" and the return kind is v. The outputs may
// have been changed even when the answer is false.
bool HostBridge::parseSignature(const std::string& signature, std::string& argKinds, char& returnKind) {
    argKinds.clear();
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        const char kind = readType(signature, pos);
        // Void is no argument type. Kind 0 must stop the loop, since readType hasn't moved pos and
        // the same character would be read forever.
        if (kind == 0 || kind == 'v') {
            return false;
        }
        argKinds += kind;
    }
    // The text ended before a closing parenthesis.
    if (pos >= signature.size()) {
        return false;
    }
    ++pos;
    returnKind = readType(signature, pos);
    // int and float are read but refused as return types. Text left over after the return type
    // also fails, as in (I)VV.
    return (returnKind == 'v' || returnKind == 'b' || returnKind == 's') && pos == signature.size();
}

bool HostBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, HostMethod method) {
    HostMethodInfo info;
    // An empty method is refused here, so call can run a registered one without testing it.
    if (!parseSignature(signature, info.argKinds, info.returnKind) || !method) {
        Log::print(LogPriority::Error, kTag, "can't register %s.%s%s", className.c_str(), methodName.c_str(),
                   signature.c_str());
        return false;
    }
    info.className = className;
    info.methodName = methodName;
    info.signature = signature;
    info.method = std::move(method);
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering the same key again replaces the earlier entry.
    methods_[keyOf(className, methodName, signature)] = std::move(info);
    return true;
}

void HostBridge::unregisterAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.clear();
}

bool HostBridge::getStaticMethodInfo(HostMethodInfo& info, const std::string& className,
                                     const std::string& methodName, const std::string& signature) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = methods_.find(keyOf(className, methodName, signature));
        if (it != methods_.end()) {
            // A copy stays usable after unregisterAll or a new registration. When nothing is
            // found, info is left untouched.
            info = it->second;
            return true;
        }
    }
    Log::print(LogPriority::Error, kTag, "Failed to find static method id of %s %s%s", className.c_str(),
               methodName.c_str(), signature.c_str());
    return false;
}

bool HostBridge::call(const HostMethodInfo& info, const std::vector<HostArg>& args,
                      HostResult* result) const {
    // The counts must agree before the loop, which indexes argKinds by argument position.
    if (args.size() != info.argKinds.size()) {
        Log::print(LogPriority::Error, kTag, "%s%s called with %zu arguments", info.methodName.c_str(),
                   info.signature.c_str(), args.size());
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (!fits(args[i], info.argKinds[i])) {
            Log::print(LogPriority::Error, kTag, "%s%s: argument %zu has the wrong type",
                       info.methodName.c_str(), info.signature.c_str(), i + 1);
            return false;
        }
    }
    HostResult got = info.method(args);
    // Left as it is for kind v; for b and s it is set to false or an empty string, so its index
    // shows which type the answer must have.
    HostResult empty;
    if (info.returnKind == 'b') {
        empty = false;
    } else if (info.returnKind == 's') {
        empty = std::string();
    }
    // A host answer of the wrong type is read as the empty answer.
    if (got.index() != empty.index()) {
        got = empty;
    }
    // A null result means the caller doesn't want the answer. On the failure returns above, it is
    // not written.
    if (result) {
        *result = std::move(got);
    }
    return true;
}

bool HostBridge::invoke(const std::string& cls, const std::string& name, const std::string& sig,
                        char expectedReturn, const std::vector<HostArg>& args, HostResult* result) const {
    HostMethodInfo info;
    if (!getStaticMethodInfo(info, cls, name, sig)) {
        return false;
    }
    // Compared before the call, so a mismatch never runs the host function.
    if (info.returnKind != expectedReturn) {
        Log::print(LogPriority::Error, kTag, "%s%s does not give the asked result type", name.c_str(),
                   sig.c_str());
        return false;
    }
    return call(info, args, result);
}

} // namespace engine
