/*
 * Tests calls to static host methods, with callables registered in place of the host's own. A call
 * finds its target by class, name and signature together, and the arguments and the asked result
 * type must fit that signature before the callable runs. Any failure gives false or an empty
 * string. The bridge is a shared object, so registrations stay until they are cleared. Signatures
 * use the JNI notation, such as (Ljava/lang/String;)Z for a text in and a boolean out.
 */
#include "engine/HostBridge.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::HostArg;
using engine::HostBridge;
using engine::HostResult;

constexpr const char* kClass = "jp/co/kelvani/lirra/AppActivity";

// Registers a method that records its arguments and answers with the given result.
std::vector<HostArg>* registerRecorder(const char* name, const char* sig, HostResult answer) {
    // On the heap because the registered callable still writes to it after this function has
    // returned.
    auto* seen = new std::vector<HostArg>();
    // ASSERT_TRUE cannot be used here: on failure it returns without a value, which needs a void
    // function.
    EXPECT_TRUE(HostBridge::getInstance()->registerStaticMethod(
        kClass, name, sig, [seen, answer](const std::vector<HostArg>& args) {
            *seen = args;
            return answer;
        }));
    return seen;
}

TEST(HostBridge, PassesStringIntFloatAndBoolAndGivesVoidBoolOrString) {
    HostBridge* bridge = HostBridge::getInstance();
    // The signature asks for a float, a text and an int in that order, and the recorder must get
    // them as exactly those types.
    auto* note = registerRecorder("onRegisterNotificationOnce", "(FLjava/lang/String;I)V", {});
    auto* installed = registerRecorder("isInstalledApp", "(Ljava/lang/String;)Z", true);
    auto* version = registerRecorder("getVerString", "()Ljava/lang/String;", std::string("1.2.3"));
    auto* visible = registerRecorder("setTextFieldVisible", "(Z)V", {});

    EXPECT_TRUE(bridge->callStaticVoidMethod(kClass, "onRegisterNotificationOnce", "(FLjava/lang/String;I)V",
                                             3600.5f, "話の回復", 1));
    ASSERT_EQ(note->size(), 3u);
    EXPECT_EQ(std::get<float>((*note)[0]), 3600.5f);
    EXPECT_EQ(std::get<std::string>((*note)[1]), "話の回復");
    EXPECT_EQ(std::get<int>((*note)[2]), 1);

    const char* none = nullptr;
    EXPECT_TRUE(bridge->callStaticBooleanMethod(kClass, "isInstalledApp", "(Ljava/lang/String;)Z", none));
    EXPECT_EQ(std::get<std::string>((*installed)[0]), ""); // a null text passes as empty
    EXPECT_EQ(bridge->callStaticStringMethod(kClass, "getVerString", "()Ljava/lang/String;"), "1.2.3");
    // An empty list here shows that a method without parameters is given no arguments.
    EXPECT_TRUE(version->empty());
    EXPECT_TRUE(bridge->callStaticVoidMethod(kClass, "setTextFieldVisible", "(Z)V", false));
    EXPECT_FALSE(std::get<bool>((*visible)[0]));
}

TEST(HostBridge, FailedLookupOrMismatchedArgumentsMakeNoCallAndGiveTheEmptyResult) {
    HostBridge* bridge = HostBridge::getInstance();
    int calls = 0;
    // Answers with a text whatever was asked for. That fits getLanguage, but not the boolean in
    // the signature of isAdTrackingEnabled, registered with the same callable below.
    auto count = [&calls](const std::vector<HostArg>&) -> HostResult {
        ++calls;
        return std::string("answer");
    };
    ASSERT_TRUE(bridge->registerStaticMethod(kClass, "getLanguage", "()Ljava/lang/String;", count));
    ASSERT_TRUE(bridge->registerStaticMethod(kClass, "initInterstitialSetting", "(Ljava/lang/String;I)V",
                                             [&calls](const std::vector<HostArg>&) -> HostResult {
                                                 ++calls;
                                                 return {};
                                             }));
    ASSERT_TRUE(bridge->registerStaticMethod(kClass, "isAdTrackingEnabled", "()Z", count)); // answers a text

    LogCapture log;
    struct Case {
        const char* what;
        std::function<bool()> call; // true when a non-empty result came back
    };
    // In "other signature" the class and name are known, but the signature is part of the lookup.
    // In "asked as bool" the lookup would succeed, yet the signature promises a text.
    const Case cases[] = {
        {"unknown method",
         [&] {
             return !bridge->callStaticStringMethod(kClass, "getLanguag", "()Ljava/lang/String;").empty();
         }},
        {"other signature",
         [&] { return !bridge->callStaticStringMethod(kClass, "getLanguage", "()Z").empty(); }},
        {"other class",
         [&] {
             return !bridge->callStaticStringMethod("jp/co/Other", "getLanguage", "()Ljava/lang/String;")
                         .empty();
         }},
        {"asked as bool",
         [&] { return bridge->callStaticBooleanMethod(kClass, "getLanguage", "()Ljava/lang/String;"); }},
        {"too few arguments",
         [&] {
             return bridge->callStaticVoidMethod(kClass, "initInterstitialSetting", "(Ljava/lang/String;I)V",
                                                 "id");
         }},
        {"wrong argument type",
         [&] {
             return bridge->callStaticVoidMethod(kClass, "initInterstitialSetting", "(Ljava/lang/String;I)V",
                                                 "id", true);
         }},
        {"host answers the wrong type",
         [&] { return bridge->callStaticBooleanMethod(kClass, "isAdTrackingEnabled", "()Z"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call());
    }
    // The first six cases stop before any callable runs. The seventh runs count, and its text
    // answer comes back as false.
    EXPECT_EQ(calls, 1); // only the host with the wrong answer type was reached
    EXPECT_TRUE(log.contains("Failed to find static method id of jp/co/kelvani/lirra/AppActivity getLanguag"))
        << log.text();

    // The call after this is fully correct and would raise calls to 2 if the method were still
    // registered.
    bridge->unregisterAll();
    EXPECT_EQ(bridge->callStaticStringMethod(kClass, "getLanguage", "()Ljava/lang/String;"), "");
    EXPECT_EQ(calls, 1);
}

TEST(HostBridge, SignaturesWithTypesThatCannotPassAreRefused) {
    // args holds one letter for each parameter and ret one for the result, so
    // (FFFFLjava/lang/String;)V gives "ffffs" and 'v'.
    struct Case {
        const char* sig;
        bool ok;
        const char* args;
        char ret;
    };
    const Case cases[] = {
        {"()V", true, "", 'v'},
        {"(FFFFLjava/lang/String;)V", true, "ffffs", 'v'},
        {"(Ljava/lang/String;)Z", true, "s", 'b'},
        {"()Ljava/lang/String;", true, "", 's'},
        {"(J)V", false, "", 0},
        {"(Ljava/lang/Object;)V", false, "", 0},
        {"()I", false, "", 0},
        {"(V)V", false, "", 0},
        {"(I", false, "", 0},
        {"I)V", false, "", 0},
        {"()VV", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sig);
        std::string args;
        char ret = 0;
        ASSERT_EQ(HostBridge::parseSignature(c.sig, args, ret), c.ok);
        // After a refusal the two outputs are not compared, so callers must not rely on them.
        if (c.ok) {
            EXPECT_EQ(args, c.args);
            EXPECT_EQ(ret, c.ret);
        }
    }
}

} // namespace
