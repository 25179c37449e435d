/*
 * Lays a talk text out over a fixed set of labels, one page at a time. initUI binds the labels and
 * pictures of a layout and has to run before text can appear. setText fills in the user's name,
 * breaks the text by measured width, shows the first page and leaves the rest in pendingWords,
 * from which displayNext takes the following pages. The windowKind table decides the pictures, the
 * word colour and whether the first label is a name plate. displayNext goes by windowType, which
 * setText does not set, so the caller has to keep it in step.
 */
#include "Element/TalkWindowCommon.h"

#include "Data/GameData.h"
#include "DataModel/DAO/CharaDAO.h"
#include "Element/TalkWindowWords.h"
#include "Framework/SoundManager.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "engine/TimelineAction.h"

#include <cstdio>

namespace {

struct WindowKind {
    const char* window;  // null: the picture stays
    const char* tapIcon; // null: the picture stays
    bool namePlate;
    engine::Color3B wordColor;
};

const engine::Color3B kPlateViolet(205, 161, 202);
const engine::Color3B kPlatePink(241, 154, 154);
const engine::Color3B kWordViolet(123, 115, 153);
const engine::Color3B kWordBrown(169, 103, 103);

// Kinds 1 and 4 look alike and differ only in the name setText puts on the plate. Kind 99 leaves
// both pictures as they are, and an unlisted kind looks like kind 1.
WindowKind windowKind(int kind) {
    switch (kind) {
    case 1:
    case 4:
        return {"images/window_01.png", "images/icon_tap_01.png", true, kWordViolet};
    case 2:
        return {"images/window_02.png", "images/icon_tap_02.png", true, kWordBrown};
    case 3:
        return {"images/window_03.png", "images/icon_tap_03.png", false, kWordBrown};
    case 5:
        return {"images/window_04.png", "images/icon_tap_03.png", false, engine::Color3B(255, 255, 255)};
    case 99:
        return {nullptr, nullptr, false, kWordViolet};
    default:
        return {"images/window_01.png", "images/icon_tap_01.png", true, kWordViolet};
    }
}

} // namespace

TalkWindowCommon::TalkWindowCommon() {
    const std::vector<CharaDTO>* charas = CharaDAO::getInstance()->getAllDTODataList(false);
    if (charas) {
        for (const CharaDTO& chara : *charas) {
            // Both pictures of a character lead to the same name; if two characters share a
            // picture, the later one in the list wins.
            portraitNames[chara.image_real] = chara.name;
            if (!chara.image_real_ED.empty()) {
                portraitNames[chara.image_real_ED] = chara.name;
            }
        }
    }
}

TalkWindowCommon::~TalkWindowCommon() = default;

bool TalkWindowCommon::hasNamePlate(int kind) {
    return windowKind(kind).namePlate;
}

void TalkWindowCommon::initUI(engine::Node* layout, int count) {
    lineCount = count;
    lines.clear();
    if (!layout) {
        return;
    }
    for (int i = 1; i <= count; ++i) {
        const std::string name = "//text_0" + std::to_string(i);
        // A missing label is skipped and the later ones move up: without text_02, lines[1] is
        // text_03.
        if (auto* line = layout->getChildByPath<engine::Text>(name)) {
            lines.push_back(line);
        }
    }
    windowSprite = layout->getChildByPath<engine::Sprite>("//window");
    iconTap = layout->getChildByPath("//icon_tap");
    iconTapSprite = iconTap ? iconTap->getChildByName<engine::Sprite>("icon_tap") : nullptr;
    playTextNext(false);
}

void TalkWindowCommon::setWindowSprite(int kind) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheet is added before the lookups below, which search the cache by frame name. A frame
    // that is not found leaves the current picture in place.
    frames->addSpriteFramesWithFile(kSpriteSheet);
    const WindowKind k = windowKind(kind);
    if (k.window && windowSprite) {
        if (auto frame = frames->getSpriteFrameByName(k.window)) {
            windowSprite->setSpriteFrame(frame);
        }
    }
    if (k.tapIcon && iconTapSprite) {
        if (auto frame = frames->getSpriteFrameByName(k.tapIcon)) {
            iconTapSprite->setSpriteFrame(frame);
        }
    }
}

engine::Color3B TalkWindowCommon::getTextColor(int kind) {
    return windowKind(kind).wordColor;
}

void TalkWindowCommon::setText(const std::string& words, int kind, const std::string& name, int talkNameId,
                               const std::string& voicePath) {
    if (words.empty()) {
        return;
    }
    setWindowSprite(kind);
    GameData* game = GameData::getInstance();
    const std::string userName = game->getUserName();
    // The name goes in before the line breaking, so the measured widths are those of the text
    // really shown.
    const std::string text = TalkWindowWords::replace(words, userName);

    // Measured as the second line shows it, with its font.
    engine::Text* measureLine = lines.size() > 1 ? lines[1] : (lines.empty() ? nullptr : lines[0]);
    const float fontSize = measureLine ? measureLine->getFontSize() : 20.0f;
    pendingWords.clear();
    for (std::string& line : TalkWindowWords::breakLines(
             text, [fontSize](const std::string& t) { return engine::TextMetrics::width(t, fontSize); })) {
        pendingWords.push_back(std::move(line));
    }
    clearWords();

    // An id of 0 or less means the row names no speaker, and the plate falls back by kind.
    const std::string speaker =
        talkNameId > 0 ? TalkWindowWords::replace(game->getTalkName(talkNameId), userName) : std::string();
    const WindowKind k = windowKind(kind);
    size_t first = 0;
    if (k.namePlate && !lines.empty()) {
        std::string plate;
        engine::Color3B plateColor = kPlateViolet;
        // With no speaker from the row, kind 1 shows the name passed in, kind 2 the user's own
        // name and kind 4 question marks. An unlisted kind gets an empty plate, yet its words
        // still start at the second label.
        switch (kind) {
        case 1:
            plate = speaker.empty() ? name : speaker;
            break;
        case 2:
            plate = speaker.empty() ? userName : speaker;
            plateColor = kPlatePink;
            break;
        case 4:
            plate = speaker.empty() ? "？？？" : speaker;
            break;
        default:
            break;
        }
        lines[0]->setTextColor(plateColor);
        lines[0]->setString(plate);
        first = 1;
    }
    // With four labels and six broken lines, kind 1 shows three below the plate and queues three;
    // kind 3 has no plate, shows four and queues two.
    for (size_t i = first; i < lines.size() && !pendingWords.empty(); ++i) {
        lines[i]->setTextColor(k.wordColor);
        lines[i]->setString(pendingWords.front());
        pendingWords.pop_front();
    }
    // A voice path of "0" counts as no voice, like an empty one.
    if (!voicePath.empty() && voicePath != "0") {
        SoundManager::getInstance()->playVoice(voicePath.c_str());
    }
}

void TalkWindowCommon::displayNext() {
    // The talk window's kinds keep their name plate; any other kind starts over from the first line.
    const bool keepFirst = windowType == 1 || windowType == 2 || windowType == 4;
    const size_t first = keepFirst ? 1 : 0;
    for (size_t i = first; i < lines.size(); ++i) {
        lines[i]->setString("");
    }
    // Word colours stay as setText left them. For kind 1 with four labels, seven broken lines come
    // up as pages of three, three and one.
    for (size_t i = 1; i < lines.size() && !pendingWords.empty(); ++i) {
        lines[i]->setString(pendingWords.front());
        pendingWords.pop_front();
    }
}

// Blanks the labels only; lines waiting in pendingWords stay queued, which is why setText empties
// that queue itself.
void TalkWindowCommon::clearWords() {
    for (engine::Text* line : lines) {
        line->setString("");
    }
}

void TalkWindowCommon::playTextNext(bool show) {
    if (!iconTap) {
        return;
    }
    if (!show) {
        iconTap->setVisible(false);
        iconTap->stopAllActions();
        return;
    }
    iconTap->setVisible(true);
    // Stops the previous loop first, so repeated calls do not leave several timelines running on
    // the icon.
    iconTap->stopAllActions();
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kTapIconFile)) {
        iconTap->runAction(timeline);
        timeline->play("loop", true);
    }
}

// Returns a touch layer with the mask's size, anchor and position, or null without a mask. It is
// not attached here: the caller adds it under the mask's parent, since the copied position is
// relative to that node.
engine::Layout* TalkWindowCommon::createTouchAreaOverMask(engine::Node* layout) {
    auto* mask = layout ? layout->getChildByPath<engine::Layout>("//mask") : nullptr;
    if (!mask) {
        return nullptr;
    }
    mask->setTouchEnabled(true);
    engine::Layout* area = engine::Layout::create();
    area->setName("touch_area");
    area->setContentSize(mask->getContentSize());
    area->setAnchorPoint(mask->getAnchorPoint());
    area->setPosition(mask->getPosition());
    area->setTouchEnabled(true);
    return area;
}

// The node must not be null, and every action on it is stopped, not just an earlier timeline. The
// new timeline is attached under the tag, but the caller still chooses which animation to play;
// null means the file gave none.
engine::TimelineAction* TalkWindowCommon::restartTimeline(engine::Node* node, const char* file, int tag) {
    node->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline) {
        timeline->setTag(tag);
        node->runAction(timeline);
    }
    return timeline;
}
