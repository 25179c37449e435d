/*
 * Wraps a node or scene class so that a test can check the order in which life-cycle hooks run
 * across several objects. Each hook calls the base version first and writes its entry afterwards,
 * so entries made while the base runs come before the object's own.
 */
#pragma once

#include "engine/Node.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

// Nodes and scenes that write their life-cycle hooks into one shared list, as "<name>:<hook>".
template <class Base> class Recording : public Base {
public:
    static Recording* create(const std::string& label, std::vector<std::string>* journal) {
        auto* object = new Recording();
        object->label_ = label;
        object->journal_ = journal;
        object->init();
        object->autorelease();
        return object;
    }
    void onEnter() override {
        Base::onEnter();
        journal_->push_back(label_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        journal_->push_back(label_ + ":enterFinished");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        journal_->push_back(label_ + ":exitStart");
    }
    void onExit() override {
        Base::onExit();
        journal_->push_back(label_ + ":exit");
    }

private:
    Recording() = default;
    std::string label_;
    // Not owned: the list must outlive the object, which may still write to it on exit.
    std::vector<std::string>* journal_ = nullptr;
};

using RecordingScene = Recording<engine::Scene>;
using RecordingNode = Recording<engine::Node>;
