#pragma once

#include "engine/Color3B.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>
#include <string>
#include <vector>

// A typewriter label for message windows: the text is cut into pages of fixed character cells that fit
// the label's area; each page is revealed letter by letter with a sound, and a tap turns the page once
// the "next" icon blinks.
class LabelVani : public engine::Label {
public:
    enum Mode {
        // Joined to the end of the previous page.
        kModeContinue = 0,
        // A page of its own that stays on the screen of the page before it.
        kModeSameScreen = 1,
        // A page of its own on a cleared screen.
        kModeNewScreen = 2,
    };

    // An effect: its kind and a parameter; kept with the page, not used by the reveal.
    struct Unit {
        int unit = 0;
        int param = 0;
    };
    struct UnitInfo {
        Unit unit;
        float interval = 0;
        std::string se;
    };

    struct strInfo {
        std::string text;
        Mode mode = kModeContinue;
        engine::Size cell;
        // A bitmap font file; empty keeps the label's font.
        std::string font;
        engine::Color3B color = engine::Color3B::black();
        int inUnit = 0;
        int inParam = 0;
        // Seconds per letter; 0 shows the page at once.
        float charInterval = 0.05f;
        std::string inSE = "se_talk";
        int outUnit = 2;
        int outParam = 0;
        float outInterval = 0;
        std::string outSE;
        std::string option;
    };

    struct LabelFormat {
        std::string text;
        Mode mode = kModeContinue;
    };

    // The label, its page number counted from 1.
    using PageCallback = std::function<void(LabelVani* sender, long page)>;

    static constexpr float kDefaultDelayPage = 0.35f;
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kIconBlinkHalf = 0.5f;
    static constexpr int kIconBlinkTag = 0x1abe;
    static constexpr const char* kCharTimerKey = "LabelVani::charTimer";
    static constexpr const char* kNextDelayTimerKey = "LabelVani::pageNextDelayTimer";

    // Null (logged) without a placeholder.
    static LabelVani* create(engine::Node* placeholder);
    using engine::Label::init;
    ~LabelVani() override;

    virtual void onTapEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The tap widget is tapPath under tapRoot when both are given, else the child tapName of parent.
    virtual void attach(engine::Node* parent, const std::string& tapName, int zOrder, engine::Node* tapRoot,
                        const char* tapPath);
    // Takes the placeholder's anchor and position, and its size as the text area.
    virtual bool init(engine::Node* placeholder);
    virtual void setPageIcon(engine::ImageView* icon, std::string first, std::string second);
    virtual void setString(std::vector<strInfo>& pages);
    virtual void setString(std::string text, engine::Size cell, std::string font, engine::Color3B color);
    // The index of the last page.
    virtual int addString(std::string text, engine::Size cell, std::string font, Mode mode,
                          engine::Color3B color);
    // perLetter false spreads the time over the page's bytes.
    virtual void setInEffect(int page, UnitInfo& info, bool perLetter);
    virtual void setInEffect(int page, Unit& unit, float interval, std::string se, bool perLetter);
    virtual void setOutEffect(int page, UnitInfo& info, bool perLetter);
    virtual void setOutEffect(int page, Unit& unit, float interval, std::string se, bool perLetter);
    virtual int getPageMax() const;
    virtual int getCurrentPage() const;
    virtual void start(bool tapSkip);
    virtual void pageNextDelayTimer(float dt);
    virtual void charTimer(float dt);
    virtual void setCallback(PageCallback callback);
    virtual void setCallbackChangedPage(PageCallback callback);
    virtual void setCallbackFinTap(PageCallback callback);
    virtual void onTap();
    virtual void setDelayPage(float seconds);

    // The length of the UTF-8 sequence that starts at p, from its first byte.
    static int getMbsByteCnt(const char* p);

    // Cuts a text into pages of the label's cells. Public for the pages' owners to measure a text.
    std::vector<LabelFormat> format(const std::string& text, const engine::Size& cell, Mode mode);

    const std::vector<strInfo>& getPages() const { return pages; }
    int getMaxLines() const { return maxLines; }
    int getMaxColumns() const { return maxColumns; }
    float getNextDelayLeft() const { return nextDelayLeft; }
    bool isRevealing() const { return isScheduled(kCharTimerKey); }

    const char* getTypeName() const override { return "LabelVani"; }

protected:
    LabelVani() = default;

private:
    // Shows pages[index] on a cleared screen, with the same-screen pages after it joined, all hidden.
    void showScreen(int index);
    void hideAllLetters();
    void showAllChar();
    // The end of the current page's reveal: the next-tap wait, the icon, the callable.
    void endPage();
    void startReveal();
    void stopIconBlink();
    void setPageFont(const strInfo& page);
    // Calls a page callable; false when it restarted the label, so the caller must not go on.
    bool notify(const PageCallback& callback, long page);
    strInfo makePage(const std::string& text, const engine::Size& cell, const std::string& font, Mode mode,
                     const engine::Color3B& color) const;

    engine::ImageView* pageIcon = nullptr;
    std::string pageIconFirst;
    std::string pageIconSecond;
    std::vector<strInfo> pages;
    int currentPage = 0;
    int letterIndex = 0;
    size_t bytePos = 0;
    int maxLines = 10;
    int maxColumns = 10;
    int joinedPages = 0;
    float nextDelayLeft = 0;
    float delayPage = kDefaultDelayPage;
    bool skipRequested = false;
    bool tapSkip = false;
    PageCallback onPageEnd;
    PageCallback onChangedPage;
    PageCallback onFinTap;

    // Where the current page ends in the shown text (joined pages follow it).
    size_t pageEnd = 0;
    bool started = false;
    // Counts restarts, so a callable that restarts the label stops the flow that called it.
    unsigned revision = 0;
};
