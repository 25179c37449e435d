#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/AlbumCharaDTO.h"
#include "engine/Node.h"

#include <deque>
#include <functional>
#include <string>

class CharaReal;
class IconArrow;
class IconNoti;
class IconStory;

// One character's profile: his portrait with the face, clothes and voice buttons, his name, his text card
// and the three route icons. Kinds: the character select's (play button), the diary's (stories and
// stills) and the button-less card rendered to a picture for sharing.
class PopupChara : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Type : int { kTypeCharaSelect = 0, kTypeDiary = 1, kTypeShare = 2 };
    enum Btn : int {
        kBtnFace = 0,
        kBtnClothes = 1,
        kBtnVoice = 2,
        kBtnPlay = 3,
        kBtnClose = 4,
        kBtnStory = 5,
        kBtnStill = 6,
    };
    using Callback = std::function<void(Btn, const AlbumCharaDTO&)>;

    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";
    static constexpr const char* kScreenshotName = "screenshot.jpg";

    // Set up at once; null only when the allocation failed.
    static PopupChara* create(Type type, const AlbumCharaDTO& member, bool showNew);
    ~PopupChara() override;

    virtual void show(Callback callback);
    virtual void hide(std::function<void()> done);
    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual IconArrow* getIconArrow() { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }
    virtual IconNoti* getNewNoti() { return newNoti; }
    virtual void setNewNoti(IconNoti* noti) { newNoti = noti; }
    virtual CharaReal* getCharaReal() { return charaReal; }
    virtual void setCharaReal(CharaReal* chara) { charaReal = chara; }

    void showIconArrow();
    void hideIconArrow();
    void toggleFace();
    void changeOfClothes();
    void playVoice();
    // Renders the card to "screenshot.jpg" in the writable directory; done gets the full path.
    void capture(std::function<void(const std::string&)> done);

    Type getType() const { return type; }
    engine::Node* getRoot() const { return root; }
    const std::string& getCsbFilePath() const { return csbFilePath; }
    IconStory* getStoryIcon(int stage) const {
        return stage >= 1 && stage <= 3 ? storyIcons[stage - 1] : nullptr;
    }
    const std::deque<std::string>& getPortraitQueue() const { return portraits; }

protected:
    PopupChara(Type type, const AlbumCharaDTO& member, bool showNew);

    void initUI();
    void setCsbFilePath();
    void addBtn(engine::Node* group);
    void initNewNoti();
    void initstoryIcon(engine::Node* group);
    void initChara(engine::Node* position);
    void initCharaInfo(engine::Node* charamask);
    void initMemo(engine::Node* group);
    void registerBtnFunc();
    // A portrait of the queue's front: face 1, eyes open, no blush; null when the queue is empty.
    CharaReal* makePortrait();
    void playRange(int start, int end, std::function<void()> onEnd);

    Type type;
    bool showNew;
    AlbumCharaDTO member;
    std::string csbFilePath;
    engine::Node* root = nullptr;
    Callback callback;
    std::deque<std::string> portraits;
    std::deque<VoiceSampleEntity> voices;
    IconStory* storyIcons[3] = {nullptr, nullptr, nullptr};
    IconArrow* iconArrow = nullptr;
    IconNoti* newNoti = nullptr;
    CharaReal* charaReal = nullptr;
};
