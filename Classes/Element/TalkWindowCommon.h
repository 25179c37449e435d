#pragma once

#include "engine/Color3B.h"
#include "engine/Node.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Layout;
class Sprite;
class Text;
class TimelineAction;
} // namespace engine

// The paged text window of the talks: a name plate, text lines, a window picture and a blinking tap
// icon. A text is broken into lines that fit; the lines that don't fit wait for the next pages.
class TalkWindowCommon : public engine::Node {
public:
    static constexpr const char* kSpriteSheet = "csb/lirra/UI/res/images/01_sprite.plist";
    static constexpr const char* kTapIconFile = "csb/lirra/UI/res/talk_icon_tap.csb";

    ~TalkWindowCommon() override;

    void initUI(engine::Node* layout, int lineCount);
    void setText(const std::string& words, int windowKind, const std::string& name, int talkNameId,
                 const std::string& voicePath);
    bool hasNextWords() const { return !pendingWords.empty(); }
    void displayNext();
    void playTextNext(bool show);
    void setWindowSprite(int windowKind);
    static engine::Color3B getTextColor(int windowKind);

    virtual void clearWords();
    virtual engine::Sprite* getWindowSprite() const { return windowSprite; }
    virtual void setWindowSprite(engine::Sprite* sprite) { windowSprite = sprite; }
    virtual engine::Node* getIconTap() const { return iconTap; }
    virtual void setIconTap(engine::Node* node) { iconTap = node; }
    virtual engine::Sprite* getIconTapSprite() const { return iconTapSprite; }
    virtual void setIconTapSprite(engine::Sprite* sprite) { iconTapSprite = sprite; }

    int getWindowType() const { return windowType; }
    void setWindowType(int type) { windowType = type; }
    const std::vector<engine::Text*>& getLines() const { return lines; }
    const std::map<std::string, std::string>& getPortraitNames() const { return portraitNames; }

protected:
    // The popups over this window: a touch area laid over the layout's "//mask" (made touchable too), or
    // null when the layout has no mask.
    static engine::Layout* createTouchAreaOverMask(engine::Node* layout);
    // A fresh timeline of the file on the node under the tag, replacing what ran there.
    static engine::TimelineAction* restartTimeline(engine::Node* node, const char* file, int tag);

    TalkWindowCommon();

    // Whether the kind shows a name plate on the first line.
    static bool hasNamePlate(int windowKind);

    int windowType = 1;
    std::map<std::string, std::string> portraitNames;
    std::vector<engine::Text*> lines;
    std::deque<std::string> pendingWords;
    int lineCount = 0;
    engine::Sprite* windowSprite = nullptr;
    engine::Node* iconTap = nullptr;
    engine::Sprite* iconTapSprite = nullptr;
};
