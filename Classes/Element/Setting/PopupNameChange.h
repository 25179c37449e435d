#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/EditBoxDelegate.h"
#include "engine/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EditBox;
}

// The player-name popup: a five-character field, cancel and decide. Decide is usable only after a
// non-empty name that is not on the blocked list has been returned from the field.
class PopupNameChange : public engine::Node, public ButtonVaniAdapter<int>, public engine::EditBoxDelegate {
public:
    enum Btn : int { kBtnCancel = 0, kBtnDecide = 1, kBtnName = 2 };

    static constexpr const char* kFile = "csb/lirra/UI/res/popup_setting_name.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";
    static constexpr const char* kEditBoxName = "editBox";
    static constexpr int kMaxLength = 5;
    static constexpr int kInactiveOpacity = 76;

    ENGINE_CREATE_FUNC(PopupNameChange)
    bool init() override;

    virtual void show(const std::string& currentName, const std::vector<std::string>& blockedNames);
    virtual void hide(std::function<void()> onHidden);
    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);
    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox* editBox) override;
    virtual engine::EditBox* getEditBox() const { return editBox; }
    virtual void setEditBox(engine::EditBox* box) { editBox = box; }

    // The entered name, or the starting one when nothing was entered.
    std::string getChangedName() const;
    void setDecideBtnActive(bool active);

    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(Btn)> callback;

protected:
    PopupNameChange() = default;

private:
    void initEditBox();

    engine::EditBox* editBox = nullptr;
    engine::Node* csbNode = nullptr;
    std::string startName;
    std::string enteredName;
    std::vector<std::string> blockedNames;
    std::string blockedNameMessage;
};
