/*
 * Builds a character's profile popup from a layout, fills it from an AlbumCharaDTO and runs its
 * animations and buttons. The constructor does the whole set-up; show has to follow, since it
 * stores the callback and attaches the button handlers once the opening frames have played. Face,
 * clothes and voice taps are handled here, while the other buttons go to the callback with a copy
 * of the record. Portraits and voices are queues that rotate, so repeated taps cycle through them.
 * The frame ranges of show and hide run through playRange, which looks up its timeline on root by
 * tag.
 */
#include "Element/Chara/PopupChara.h"

#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Element/IconStory.h"
#include "Element/Talk/CharaReal.h"
#include "Framework/SoundManager.h"
#include "Service/AlbumService.h"
#include "Utils/KVUtil.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "engine/Widget.h"

#include <cstdio>
#include <new>

namespace {
// Marks the popup's timeline among root's actions: show stops the old one by this tag and
// playRange finds the current one by it.
constexpr int kTimelineTag = 1000;
}

// A layout that can't be loaded still yields a popup: its root stays null, and show and hide then
// return early.
PopupChara* PopupChara::create(Type type, const AlbumCharaDTO& member, bool showNew) {
    PopupChara* popup = new (std::nothrow) PopupChara(type, member, showNew);
    if (popup) {
        popup->autorelease();
    }
    return popup;
}

// The queues are copies, so rotating them leaves the lists in member as they came. initUI runs
// inside the constructor, where virtual setters such as setCharaReal resolve to this class: an
// override in a subclass isn't called during set-up.
PopupChara::PopupChara(Type type, const AlbumCharaDTO& member, bool showNew)
    : type(type), showNew(showNew), member(member), portraits(member.realImages),
      voices(member.voiceSamples) {
    Node::init();
    initUI();
}

// Gives back the reference that initstoryIcon took on each icon. A slot stays null when its
// placeholder or icon was missing.
PopupChara::~PopupChara() {
    for (IconStory* icon : storyIcons) {
        if (icon) {
            icon->release();
        }
    }
}

// A diary entry with charaType 1 borrows the character select's layout, so addBtn has to adapt
// that layout's second button. playRange and show load their timelines from the same path, which
// keeps nodes and animation in step.
void PopupChara::setCsbFilePath() {
    switch (type) {
    case kTypeCharaSelect:
        csbFilePath = "csb/lirra/UI/res/popup_chara_choice_01.csb";
        break;
    case kTypeDiary:
        csbFilePath = member.chara.charaType == 1 ? "csb/lirra/UI/res/popup_chara_choice_01.csb"
                                                  : "csb/lirra/UI/res/popup_diary_chara.csb";
        break;
    case kTypeShare:
        csbFilePath = "csb/lirra/UI/res/popup_chara_share.csb";
        break;
    }
}

// The order matters: addBtn has to run before getButton is used, and initNewNoti needs the play
// button that addBtn adds for the character select. A missing group or charamask skips just the
// parts that live in it.
void PopupChara::initUI() {
    setCsbFilePath();
    root = engine::LayoutLoader::createNode(csbFilePath);
    if (!root) {
        ENGINE_LOG_FAILURE();
        return;
    }
    addChild(root);
    setContentSize(root->getContentSize());
    if (auto* mask = root->getChildByName<engine::Widget>("mask")) {
        mask->setTouchEnabled(true);
    }
    engine::Node* group = root->getChildByPath("popup/group");
    engine::Node* charamask = root->getChildByPath("popup/charamask");
    addBtn(group);
    // Changing clothes needs a second portrait to change to, so one portrait or none hides the
    // button.
    if (engine::Button* clothes = getButton(kBtnClothes)) {
        clothes->setVisible(portraits.size() > 1);
    }
    // Only the diary of a charaType other than 1 adds this button. Without stills it stays in
    // place but is disabled and dimmed to 76 of 255, about 30 percent.
    if (engine::Button* stills = getButton(kBtnStill)) {
        const bool any = !member.stillImages.empty();
        stills->setOpacity(any ? 255 : 76);
        stills->setEnabled(any);
    }
    if (type == kTypeCharaSelect) {
        initNewNoti();
    }
    if (group) {
        initstoryIcon(group);
        initMemo(group);
    }
    if (charamask) {
        initChara(charamask->getChildByName("chara_position"));
        initCharaInfo(charamask);
    }
}

// The node btn_02 serves two keys: kBtnPlay in the character select and kBtnStory in the diary.
// The key decides what the callback is told, so one type must not register both.
void PopupChara::addBtn(engine::Node* group) {
    initBtn();
    if (!group) {
        return;
    }
    addBtnDefaultInfo(kBtnFace, group, "//btn_face", true);
    addBtnDefaultInfo(kBtnClothes, group, "//btn_clothes", true);
    addBtnDefaultInfo(kBtnVoice, group, "//btn_voice", true);
    addBtnDefaultInfo(kBtnClose, group, "//btn_01", true);
    if (type == kTypeCharaSelect) {
        addBtnDefaultInfo(kBtnPlay, group, "//btn_02", true);
    } else if (type == kTypeDiary && member.chara.charaType == 1) {
        addBtnDefaultInfo(kBtnStory, group, "//btn_02", true);
        if (engine::Button* stories = getButton(kBtnStory)) {
            if (auto* text = stories->getChildByName<engine::Text>("btn_text_02")) {
                text->setString("思い出");
            }
            // Stories open up once isWatchedLoveED is set. Until then the close button stands
            // alone and moves to the middle of the popup: a width of 600 puts it at x = 300.
            stories->setVisible(member.playerChara.isWatchedLoveED);
            if (!stories->isVisible()) {
                engine::Button* close = getButton(kBtnClose);
                engine::Node* popup = root->getChildByName("popup");
                if (close && popup) {
                    close->setPositionX(popup->getContentSize().width * 0.5f);
                }
            }
            // initNewNoti replaces this placeholder in the character select only, so here it has
            // to be hidden by hand.
            if (engine::Node* noti = stories->getChildByName("noti")) {
                noti->setVisible(false);
            }
        }
    } else if (type == kTypeDiary) {
        addBtnDefaultInfo(kBtnStory, group, "//btn_02", true);
        addBtnDefaultInfo(kBtnStill, group, "//btn_03", true);
    }
}

// Puts a real badge where the play button's placeholder was. The badge takes over the name "noti",
// so a lookup by that name still finds it after the swap.
void PopupChara::initNewNoti() {
    engine::Button* play = getButton(kBtnPlay);
    engine::Node* placeholder = play ? play->getChildByName("noti") : nullptr;
    IconNoti* noti = IconNoti::create(IconNoti::kTypeNoti02);
    if (!placeholder || !noti) {
        return;
    }
    KVUtil::NodeUtil::swapChild(placeholder, noti);
    noti->setName("noti");
    noti->setNew(showNew);
    setNewNoti(noti);
}

// Stages count from 1 and slots from 0: stage 2 replaces icon_story_02 and lands in storyIcons[1].
// A charaType of 1 has no route icons, so the whole row is hidden.
void PopupChara::initstoryIcon(engine::Node* group) {
    engine::Node* story = group->getChildByName("story");
    if (member.chara.charaType == 1) {
        if (story) {
            story->setVisible(false);
        }
        return;
    }
    if (!story) {
        return;
    }
    for (int stage = 1; stage <= 3; ++stage) {
        char name[32];
        std::snprintf(name, sizeof(name), "icon_story_%02d", stage);
        engine::Node* placeholder = story->getChildByName(name);
        IconStory* icon = IconStory::create();
        if (!placeholder || !icon) {
            continue;
        }
        icon->setStoryStage(static_cast<StageGroup>(stage));
        KVUtil::NodeUtil::swapChild(placeholder, icon);
        // The popup keeps its own reference besides the parent's, so the pointer stays valid even
        // if the icon leaves the tree. The destructor releases it.
        icon->retain();
        storyIcons[stage - 1] = icon;
    }
    const std::vector<StageClearedType>& cleared = member.playerChara.clearedTypes;
    for (int i = 0; i < 3; ++i) {
        // clearedTypes may be shorter than three. With one entry, the first icon gets it and the
        // other two get kStageClearedTypeNone.
        if (storyIcons[i]) {
            storyIcons[i]->setClearedType(static_cast<size_t>(i) < cleared.size() ? cleared[i]
                                                                                  : kStageClearedTypeNone);
        }
    }
}

CharaReal* PopupChara::makePortrait() {
    if (portraits.empty()) {
        // A member without an unlocked portrait shows none rather than reading past the queue.
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    CharaReal* portrait = CharaReal::create(portraits.front());
    if (portrait) {
        portrait->setFace(CharaReal::kFaceDefault, false, 0, false, true);
    }
    return portrait;
}

// The portrait starts hidden; show reveals it when frame 10 is reached, and capture reveals it for
// the picture. The sample's z-order is read before the sample is removed, so the portrait takes
// over its layer.
void PopupChara::initChara(engine::Node* position) {
    CharaReal* portrait = position ? makePortrait() : nullptr;
    if (!portrait) {
        return;
    }
    portrait->setVisible(false);
    engine::Node* sample = position->getChildByName("chara_sample");
    position->addChild(portrait, sample ? sample->getLocalZOrder() : 0);
    if (sample) {
        sample->removeFromParent();
    }
    setCharaReal(portrait);
}

// Pairs each sprite's path under charamask with the picture built from the record. A layout that
// lacks one of the sprites just goes without that picture.
void PopupChara::initCharaInfo(engine::Node* charamask) {
    const CharaDTO& chara = member.chara;
    const std::pair<const char*, std::string> pictures[] = {
        {"chara_big", "csb/lirra/material/chara_zoom/" + chara.image_zoom},
        {"name_base", "csb/lirra/material/chara_name_base/" + chara.image_name_base},
        {"Panel_14/name", "csb/lirra/material/chara_name/" + chara.image_name},
        {"word", "csb/lirra/material/chara_words/" + chara.image_words},
    };
    for (const auto& [path, picture] : pictures) {
        if (auto* sprite = charamask->getChildByPath<engine::Sprite>(path)) {
            sprite->setTexture(picture);
        }
    }
}

void PopupChara::initMemo(engine::Node* group) {
    if (auto* memo = group->getChildByPath<engine::Text>("//memo_text")) {
        memo->setString(AlbumService::getCharaProfileText(member));
    }
}

// Plays the frames once, without looping, then runs onEnd. Needs a non-null root, which show and
// hide check first. The timeline already on root is reused, and a new one is made only when the
// tag finds none. If that fails, onEnd doesn't run, nor does any step chained in it.
void PopupChara::playRange(int start, int end, std::function<void()> onEnd) {
    auto* timeline = dynamic_cast<engine::TimelineAction*>(root->getActionByTag(kTimelineTag));
    if (!timeline) {
        timeline = engine::LayoutLoader::createTimeline(csbFilePath);
        if (!timeline) {
            return;
        }
        timeline->setTag(kTimelineTag);
        root->runAction(timeline);
    }
    timeline->gotoFrameAndPlay(start, end, false);
    timeline->setLastFrameCallFunc(std::move(onEnd));
}

// Opens in two ranges: frames 0 to 10, then the portrait appears, then frames 10 to 30, then the
// buttons get their handlers. Taps during the opening therefore don't reach pushButton.
void PopupChara::show(Callback answer) {
    callback = std::move(answer);
    if (!root) {
        return;
    }
    root->stopActionByTag(kTimelineTag);
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFilePath)) {
        timeline->setTag(kTimelineTag);
        root->runAction(timeline);
        // Holds the first frame of "in" until the scheduled start, so the popup doesn't flash up
        // in its finished pose.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    root->setVisible(true);
    scheduleOnce(
        [this](float) {
            playRange(0, 10, [this] {
                if (charaReal) {
                    charaReal->setVisible(true);
                }
                playRange(10, 30, [this] { registerBtnFunc(); });
            });
        },
        0, kScheduleStartAnimation);
}

// The loop relies on Btn running without gaps from kBtnFace (0) to kBtnStill (6). Keys this type
// didn't add are skipped. The tag carries the key to pushButton, which has only the sender to go
// by.
void PopupChara::registerBtnFunc() {
    for (int key = kBtnFace; key <= kBtnStill; ++key) {
        if (engine::Button* button = getButton(key)) {
            button->setTag(key);
            registerBtnFuncEnded(key, [this](engine::Ref* sender, ButtonVani::TouchEventType touch) {
                pushButton(sender, touch);
            });
        }
    }
}

// Mirrors show: the portrait disappears after frame 41, ahead of the closing frames 41 to 50, and
// root is hidden before done runs.
void PopupChara::hide(std::function<void()> done) {
    if (!root) {
        return;
    }
    playRange(40, 41, [this, done] {
        if (charaReal) {
            charaReal->setVisible(false);
        }
        playRange(41, 50, [this, done] {
            root->setVisible(false);
            if (done) {
                // done may destroy the popup, and with it the closure that holds done. The local
                // copy outlives both.
                const std::function<void()> finished = done;
                finished();
            }
        });
    });
}

// Without a callback nothing responds, not even the face, clothes and voice buttons that need no
// answer from the caller.
void PopupChara::pushButton(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!callback || !button) {
        return;
    }
    switch (button->getTag()) {
    case kBtnFace:
        toggleFace();
        break;
    case kBtnClothes:
        changeOfClothes();
        break;
    case kBtnVoice:
        playVoice();
        break;
    default: {
        // The caller may remove the popup: nothing of it is touched after.
        const Callback answer = callback;
        // The callback takes the record by reference, so it gets this local copy rather than the
        // member that would go away with the popup.
        const AlbumCharaDTO record = member;
        answer(static_cast<Btn>(button->getTag()), record);
        break;
    }
    }
}

void PopupChara::toggleFace() {
    if (charaReal) {
        charaReal->toggleFace();
    }
}

// The front of the queue is the portrait on screen, so the queue turns first and the new front is
// shown: A, B, C becomes B, C, A and B appears. makePortrait also sets the default face again.
void PopupChara::changeOfClothes() {
    if (portraits.empty()) {
        return;
    }
    portraits.push_back(portraits.front());
    portraits.pop_front();
    CharaReal* portrait = makePortrait();
    if (!portrait) {
        return;
    }
    portrait->setVisible(true);
    if (charaReal) {
        // The swap needs the old portrait, so charaReal is updated only afterwards.
        KVUtil::NodeUtil::swapChild(charaReal, portrait);
    }
    setCharaReal(portrait);
}

// The front is the next sample to play, unlike in changeOfClothes. With v1, v2 the first tap turns
// the queue to v2, v1 and plays the back, v1; the second tap plays v2.
void PopupChara::playVoice() {
    if (voices.empty()) {
        return;
    }
    voices.push_back(voices.front());
    voices.pop_front();
    SoundManager::getInstance()->playVoice(voices.back().voicePath.c_str());
}

// The arrow sits at the middle of the play button's top edge: a button of 200 by 80 puts it at
// (100, 80). Only the character select has that button.
void PopupChara::showIconArrow() {
    if (engine::Button* play = getButton(kBtnPlay)) {
        if (IconArrow* arrow = IconArrow::create()) {
            arrow->setPosition(play->getContentSize().width * 0.5f, play->getContentSize().height);
            play->addChild(arrow);
            setIconArrow(arrow);
        }
    }
    if (iconArrow) {
        iconArrow->show(IconArrow::kModeLoop);
    }
}

void PopupChara::hideIconArrow() {
    if (iconArrow) {
        iconArrow->hide();
    }
}

// Draws root into an off-screen texture and saves it. The portrait is made visible first, as it
// stays hidden until show has played its first frames.
void PopupChara::capture(std::function<void(const std::string&)> done) {
    if (charaReal) {
        charaReal->setVisible(true);
    }
    const engine::Size size = root ? root->getContentSize() : engine::Size();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) {
        return;
    }
    // Clears to opaque white, since JPEG has no transparency to keep for areas the card leaves
    // unpainted.
    texture->beginWithClear(1, 1, 1, 1);
    texture->render(root);
    texture->end();
    // The texture saves on the next frame: keep it and the popup until then.
    texture->retain();
    retain();
    const bool saving = texture->saveToFile(
        kScreenshotName, engine::RenderTexture::Format::JPEG, false,
        [this, done](engine::RenderTexture* saved, const std::string& path) {
            engine::Image picture;
            if (picture.initWithFile(path)) {
                picture.saveToFile(engine::ScreenCapture::outputPath(kScreenshotName), true);
            }
            if (done) {
                done(engine::ScreenCapture::outputPath(kScreenshotName));
            }
            saved->release();
            // Comes last because it may drop the final reference and destroy the popup.
            release();
        });
    // No callback will come to balance the two retains, so they are undone here.
    if (!saving) {
        texture->release();
        release();
    }
}
