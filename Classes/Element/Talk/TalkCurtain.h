#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

// A full-screen curtain for one use: it closes, lets the caller change the screen while it covers it,
// and opens again.
class TalkCurtain : public engine::Node {
public:
    enum Type {
        kTypeNext = 0, // the white curtain of the talk engine
        kTypeStory = 1,
        kTypeHart = 2,
        kTypeChat = 3,
        kTypeBlack = 4,
    };
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_WAIT_REMOVE_TALK_CURTAIN";

    // The curtain's layout, loaded hidden; a type above 4 is the white one. Autoreleased.
    static TalkCurtain* create(int type);
    // The layout of a type.
    static const char* csbFileFor(int type);

    virtual const std::string& getCsbName() const { return csbName; }
    virtual void setCsbName(const std::string& name) { csbName = name; }

    // onCovered runs once at the end of "in", before "out" begins; onDone after "out".
    void show(std::function<void()> onCovered, std::function<void()> onDone);
    void hide();

    engine::Node* getLayout() const { return layout; }
    int getType() const { return type; }

protected:
    explicit TalkCurtain(int type);

private:
    engine::Node* layout = nullptr;
    std::string csbName;
    int type = kTypeNext;
    std::function<void()> coveredCallback;
    std::function<void()> doneCallback;
};
