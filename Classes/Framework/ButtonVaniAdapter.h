#pragma once

#include "Framework/ButtonVani.h"
#include "engine/Button.h"
#include "engine/RefMap.h"

#include <string>

// The buttons of a screen or popup under keys (its own button enumeration, or names), with the callables
// that run when they are tapped. Taken as a second base by the UI classes.
template <class K> class ButtonVaniAdapter {
public:
    using Callback = ButtonVani::Callback;
    using TouchEventType = ButtonVani::TouchEventType;

    virtual ~ButtonVaniAdapter() {
        ButtonVani::initBtn();
        for (const auto& entry : buttons_) {
            entry.second->clearRootNode();
        }
    }

    // Registering a key again re-targets the same button and drops the callables it had.
    void addBtnDefaultInfo(K key, engine::Node* root, const std::string& name, bool useEffect) {
        ButtonVani* button = buttons_.at(key);
        if (!button) {
            button = ButtonVani::create();
            if (!button) {
                return;
            }
            buttons_.insert(key, button);
        }
        button->setBaseProc(root, name.c_str(), "", "", "", useEffect, true);
        button->setPushSE("");
        button->setCallFunc(nullptr, nullptr, nullptr, nullptr);
        button->setReleaseInterval(0.5f);
    }

    void registerBtnFunc(K key, const Callback& callback) {
        if (ButtonVani* button = buttons_.at(key)) {
            button->setCallFunc(callback, callback, callback, callback);
            button->setPushSE("se_01_tap");
        }
    }
    void registerBtnFuncBegan(K key, const Callback& callback) {
        attach(key, TouchEventType::BEGAN, callback);
    }
    void registerBtnFuncMoved(K key, const Callback& callback) {
        attach(key, TouchEventType::MOVED, callback);
    }
    void registerBtnFuncEnded(K key, const Callback& callback) {
        attach(key, TouchEventType::ENDED, callback);
    }
    void registerBtnFuncCanceld(K key, const Callback& callback) {
        attach(key, TouchEventType::CANCELED, callback);
    }

    bool hasButton(K key) const { return buttons_.at(key) != nullptr; }
    ButtonVani* getButtonVani(K key) const { return buttons_.at(key); }
    engine::Button* getButton(K key) const {
        ButtonVani* button = buttons_.at(key);
        return button ? button->getButton() : nullptr;
    }

    // No handler runs after this until buttons are registered again (a closing popup).
    void clearBtnFunc() {
        for (const auto& entry : buttons_) {
            entry.second->setCallFunc(nullptr, nullptr, nullptr, nullptr);
        }
    }

    // Frees a lock left over from an earlier screen.
    void initBtn() { ButtonVani::initBtn(); }

private:
    void attach(const K& key, TouchEventType type, const Callback& callback) {
        if (ButtonVani* button = buttons_.at(key)) {
            button->attachCallafunc(type, callback);
            button->setPushSE("se_01_tap");
        }
    }

    engine::RefMap<K, ButtonVani> buttons_;
};
