/*
 * Cuts text into pages that fit the label and reveals them letter by letter, moving on at a tap.
 * Text is added first, then effects are set on the resulting pages, then start shows page 0;
 * replacing the text stops the run until start is called again. showScreen lays out a page with
 * its letters hidden, charTimer or showAllChar uncovers them, and endPage leaves the label ready
 * for onTap to move on. bytePos and letterIndex walk the shown text together, and revision tells
 * whether a callable restarted the label or replaced its text.
 */
#include "Framework/LabelVani.h"

#include "Framework/SoundManager.h"
#include "engine/DelayTime.h"
#include "engine/Hide.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <memory>
#include <new>

using engine::Size;

namespace {

int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

LabelVani* LabelVani::create(engine::Node* placeholder) {
    auto* label = new (std::nothrow) LabelVani();
    if (label && label->init(placeholder)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

LabelVani::~LabelVani() {
    if (pageIcon) {
        pageIcon->release();
    }
}

// Takes over the placeholder's anchor, position and size; the size later decides how many cells
// format can fill. The placeholder itself is neither kept nor removed.
bool LabelVani::init(engine::Node* placeholder) {
    if (!placeholder) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    if (!engine::Label::init()) {
        return false;
    }
    setAnchorPoint(placeholder->getAnchorPoint());
    setPosition(placeholder->getPosition());
    setDimensions(placeholder->getContentSize().width, placeholder->getContentSize().height);
    return true;
}

void LabelVani::onTapEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::BEGAN) {
        onTap();
    }
}

void LabelVani::attach(engine::Node* parent, const std::string& tapName, int zOrder, engine::Node* tapRoot,
                       const char* tapPath) {
    if (!parent) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Widget* tap = tapRoot && tapPath ? tapRoot->getChildByPath<engine::Widget>(tapPath)
                                             : parent->getChildByName<engine::Widget>(tapName);
    if (tap) {
        tap->setTouchEnabled(true);
        // The tap widget may outlive the label: its callable keeps the label.
        retain();
        // The deleter gives back the reference taken above once the last copy of the listener is
        // gone. Until then, removing the label from its parent does not destroy it.
        std::shared_ptr<LabelVani> keep(this, [](LabelVani* label) { label->release(); });
        tap->addTouchEventListener([keep](engine::Ref* sender, engine::Widget::TouchEventType type) {
            keep->onTapEvent(sender, type);
        });
    } else {
        ENGINE_LOG_FAILURE();
    }
    parent->addChild(this, zOrder);
}

void LabelVani::setPageIcon(engine::ImageView* icon, std::string first, std::string second) {
    if (icon) {
        // Retained before the old icon is released below, so passing the same icon again cannot
        // destroy it.
        icon->retain();
        icon->setVisible(false);
    }
    if (pageIcon) {
        stopIconBlink();
        pageIcon->release();
    }
    pageIcon = icon;
    pageIconFirst = std::move(first);
    pageIconSecond = std::move(second);
}

void LabelVani::setString(std::vector<strInfo>& list) {
    // A callable may call this in the middle of notify, and the new revision tells the interrupted
    // method to stop. The timers have to go as well, since they would index pages that are about
    // to be cleared.
    ++revision;
    unschedule(kCharTimerKey);
    unschedule(kNextDelayTimerKey);
    started = false;
    pages.clear();
    for (const strInfo& page : list) {
        addString(page.text, page.cell, page.font, page.mode, engine::Color3B::black());
    }
}

void LabelVani::setString(std::string text, Size cell, std::string font, engine::Color3B color) {
    ++revision;
    unschedule(kCharTimerKey);
    unschedule(kNextDelayTimerKey);
    started = false;
    pages.clear();
    addString(text, cell, font, kModeContinue, color);
}

LabelVani::strInfo LabelVani::makePage(const std::string& text, const Size& cell, const std::string& font,
                                       Mode mode, const engine::Color3B& color) const {
    strInfo page;
    page.text = text;
    page.mode = mode;
    page.cell = cell;
    page.font = font;
    page.color = color;
    return page;
}

// Returns the index of the last page made, ready for setInEffect. format gives at least one piece
// even for an empty text, so the index doesn't fall below 0.
int LabelVani::addString(std::string text, Size cell, std::string font, Mode mode, engine::Color3B color) {
    strInfo model = makePage(std::string(), cell, font, mode, color);
    std::vector<LabelFormat> formatted;
    if (mode == kModeContinue && !pages.empty()) {
        // The text carries on the last page: the two are cut again as one, in the last page's cells.
        model = pages.back();
        pages.pop_back();
        formatted = format(model.text + text, model.cell, model.mode);
    } else {
        formatted = format(text, cell, mode);
    }
    for (const LabelFormat& piece : formatted) {
        // The copy of model carries over what a continued page already had, effects included; only
        // the text and the mode come from the new cut.
        strInfo page = model;
        page.text = piece.text;
        page.mode = piece.mode;
        pages.push_back(page);
    }
    return static_cast<int>(pages.size()) - 1;
}

std::vector<LabelVani::LabelFormat> LabelVani::format(const std::string& text, const Size& cell, Mode mode) {
    // Without a usable cell the text stays one uncut page, and maxColumns and maxLines keep their
    // earlier values.
    if (cell.width <= 0 || cell.height <= 0) {
        ENGINE_LOG_FAILURE();
        return {LabelFormat{text, mode}};
    }
    const Size area = getDimensions();
    // A label narrower or lower than one cell still takes a letter a line and a line a page; with none,
    // no page would ever take a letter and the cut would never end.
    maxColumns = std::max(1, static_cast<int>(area.width / cell.width));
    maxLines = std::max(1, static_cast<int>(area.height / cell.height));
    // The last line holds one letter less. An area of 300 by 100 with cells of 30 by 50 gives 10
    // columns and 2 lines, so a page takes 10 + 9 = 19 letters and the 20th opens a new page.
    const int lastLineColumns = std::max(1, maxColumns - 1);

    std::vector<LabelFormat> out;
    LabelFormat page{std::string(), mode};
    int line = 1;
    int column = 0;
    // An empty page is not pushed and keeps its mode, so a break at the very start of a page
    // leaves no blank page behind.
    auto endPage = [&](Mode next) {
        if (!page.text.empty()) {
            out.push_back(page);
            page = LabelFormat{std::string(), next};
        }
        line = 1;
        column = 0;
    };

    const size_t length = text.size();
    size_t i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control codes come either as one raw byte or spelled as a backslash and a letter. A
        // backslash at the very end of the text counts as a plain letter.
        const char escaped = c == '\\' && i + 1 < length ? text[i + 1] : '\0';

        // Zero stands for no control code, so this works only while both mode values are nonzero.
        int code = 0;
        if (c == 0x07 || escaped == 'a') {
            code = kModeSameScreen;
        } else if (c == 0x08 || escaped == 'b') {
            code = kModeNewScreen;
        }
        if (code) {
            i += c == '\\' ? 2 : 1;
            // One line break right after the code and one right before it belong to the code:
            // "ab", newline, code, newline, "cd" gives the pages "ab" and "cd" without blank
            // lines.
            if (i < length && text[i] == '\n') {
                i += 1;
            } else if (i + 1 < length && text[i] == '\\' && text[i + 1] == 'n') {
                i += 2;
            }
            if (!page.text.empty() && page.text.back() == '\n') {
                page.text.pop_back();
            }
            if (page.text.empty()) {
                page.mode = static_cast<Mode>(code);
                line = 1;
                column = 0;
            } else {
                endPage(static_cast<Mode>(code));
            }
            continue;
        }

        if (c == '\n' || escaped == 'n') {
            i += c == '\n' ? 1 : 2;
            if (i >= length) {
                break; // a final newline is dropped
            }
            if (++line > maxLines) {
                endPage(kModeNewScreen);
            } else {
                page.text += '\n';
                column = 0;
            }
            continue;
        }

        // The clamp keeps a character cut off at the end of the text from running past it.
        const size_t size = std::min<size_t>(getMbsByteCnt(&text[i]), length - i);
        if (column >= (line == maxLines ? lastLineColumns : maxColumns)) {
            if (++line > maxLines) {
                endPage(kModeNewScreen);
            } else {
                page.text += '\n';
                column = 0;
            }
        }
        page.text.append(text, i, size);
        ++column;
        i += size;
    }
    if (!page.text.empty() || out.empty()) {
        out.push_back(page);
    }
    return out;
}

void LabelVani::setInEffect(int page, UnitInfo& info, bool perLetter) {
    setInEffect(page, info.unit, info.interval, info.se, perLetter);
}

// Called after the text is in, since the interval is worked out from the page as it is now. With
// perLetter false the value is divided by the byte count: 2 seconds over "abcdefghij" give 0.2 a
// tick. An interval of 0 makes the page appear at once.
void LabelVani::setInEffect(int page, Unit& unit, float interval, std::string se, bool perLetter) {
    if (page < 0 || page >= getPageMax()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    strInfo& info = pages[page];
    const size_t bytes = info.text.size();
    info.inUnit = unit.unit;
    info.inParam = unit.param;
    // A total time over a page with no letters is no time at all.
    info.charInterval = perLetter ? interval : bytes ? interval / static_cast<float>(bytes) : 0.0f;
    info.inSE = std::move(se);
}

void LabelVani::setOutEffect(int page, UnitInfo& info, bool perLetter) {
    setOutEffect(page, info.unit, info.interval, info.se, perLetter);
}

void LabelVani::setOutEffect(int page, Unit& unit, float interval, std::string se, bool perLetter) {
    if (page < 0 || page >= getPageMax()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    strInfo& info = pages[page];
    const size_t bytes = info.text.size();
    info.outUnit = unit.unit;
    info.outParam = unit.param;
    info.outInterval = perLetter ? interval : bytes ? interval / static_cast<float>(bytes) : 0.0f;
    info.outSE = std::move(se);
}

int LabelVani::getPageMax() const {
    return static_cast<int>(pages.size());
}

int LabelVani::getCurrentPage() const {
    return currentPage;
}

void LabelVani::setCallback(PageCallback callback) {
    onPageEnd = std::move(callback);
}

void LabelVani::setCallbackChangedPage(PageCallback callback) {
    onChangedPage = std::move(callback);
}

void LabelVani::setCallbackFinTap(PageCallback callback) {
    onFinTap = std::move(callback);
}

void LabelVani::setDelayPage(float seconds) {
    delayPage = seconds;
}

// Counts the leading one bits of the first byte: 0xE3 is 11100011, so 3. The result is at least 1,
// even for a stray continuation byte, which keeps the loops over the text moving.
int LabelVani::getMbsByteCnt(const char* p) {
    const unsigned char first = static_cast<unsigned char>(*p);
    if (first < 0x80) {
        return 1;
    }
    int count = 0;
    for (unsigned char bit = 0x80; bit && (first & bit); bit >>= 1) {
        ++count;
    }
    return std::min(count, 7);
}

// Restarts from page 0 whatever ran before. With an interval of 0 or less the first page ends
// inside this call, so the page-end callable runs before start returns.
void LabelVani::start(bool skip) {
    ++revision;
    unschedule(kCharTimerKey);
    unschedule(kNextDelayTimerKey);
    stopIconBlink();
    tapSkip = skip;
    skipRequested = false;
    nextDelayLeft = 0;
    currentPage = 0;
    joinedPages = 0;
    if (pages.empty()) {
        ENGINE_LOG_FAILURE();
        engine::Label::setString(std::string());
        started = false;
        return;
    }
    started = true;
    showScreen(0);
    const float interval = pages[0].charInterval;
    if (interval <= 0) {
        showAllChar();
        return;
    }
    schedule([this](float dt) { charTimer(dt); }, interval, engine::Scheduler::kRepeatForever, kStartDelay,
             kCharTimerKey);
}

void LabelVani::setPageFont(const strInfo& page) {
    if (!page.font.empty()) {
        setBMFontFilePath(page.font);
    }
}

void LabelVani::showScreen(int index) {
    const strInfo& page = pages[index];
    setPageFont(page);
    std::string shown = page.text;
    pageEnd = shown.size();
    // Same-screen pages after it wait on this screen, hidden, until their turn.
    joinedPages = 0;
    // With maxLines 3, a one-line page followed by same-screen pages of two lines and one line
    // takes in only the first of them, as 1 + 2 lines fill the screen. The one left out gets its
    // own screen in onTap, where joinedPages has run down to 0.
    for (int next = index + 1;
         next < getPageMax() && pages[next].mode == kModeSameScreen && countLines(shown) < maxLines; ++next) {
        shown += '\n';
        shown += pages[next].text;
        ++joinedPages;
    }
    // The base class call sets the drawn text; the class's own setString would replace the pages.
    engine::Label::setString(shown);
    bytePos = 0;
    letterIndex = 0;
    hideAllLetters();
}

void LabelVani::hideAllLetters() {
    for (int i = 0; i < getStringLength(); ++i) {
        if (engine::Sprite* letter = getLetter(i)) {
            letter->setVisible(false);
        }
    }
}

void LabelVani::charTimer(float) {
    if (skipRequested) {
        showAllChar();
        return;
    }
    const std::string& shown = getString();
    const strInfo& page = pages[currentPage];
    const size_t end = std::min(pageEnd, shown.size());
    while (bytePos < end) {
        const size_t size = std::min<size_t>(getMbsByteCnt(&shown[bytePos]), end - bytePos);
        engine::Sprite* letter = getLetter(letterIndex);
        bytePos += size;
        ++letterIndex;
        // Characters without a sprite are passed over within the same tick, and the first one that
        // has a sprite uses it up. The page thus ends on the tick after its last letter.
        if (letter) {
            letter->setColor(page.color);
            letter->setVisible(true);
            SoundManager::getInstance()->playSE(page.inSE.c_str(), 1.0f);
            return;
        }
    }
    endPage();
}

// Goes on from where charTimer got to, without playing the letter sound.
void LabelVani::showAllChar() {
    const std::string& shown = getString();
    const engine::Color3B color = pages[currentPage].color;
    const size_t end = std::min(pageEnd, shown.size());
    while (bytePos < end) {
        const size_t size = std::min<size_t>(getMbsByteCnt(&shown[bytePos]), end - bytePos);
        if (engine::Sprite* letter = getLetter(letterIndex)) {
            letter->setColor(color);
            letter->setVisible(true);
        }
        bytePos += size;
        ++letterIndex;
    }
    endPage();
}

void LabelVani::endPage() {
    unschedule(kCharTimerKey);
    skipRequested = false;
    nextDelayLeft = delayPage > 0 ? delayPage : 0;
    if (nextDelayLeft > 0) {
        schedule([this](float dt) { pageNextDelayTimer(dt); }, 0, kNextDelayTimerKey);
    }
    if (pageIcon && (pageIconFirst.empty() || pageIconSecond.empty())) {
        // A blink left from an earlier page would otherwise run beside the new one.
        pageIcon->stopActionByTag(kIconBlinkTag);
        engine::Action* blink = engine::RepeatForever::create(
            engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(kIconBlinkHalf),
                                     engine::Hide::create(), engine::DelayTime::create(kIconBlinkHalf)));
        blink->setTag(kIconBlinkTag);
        pageIcon->runAction(blink);
    }
    // Last, so a callable that taps or restarts finds the label settled.
    notify(onPageEnd, currentPage + 1);
}

void LabelVani::pageNextDelayTimer(float dt) {
    nextDelayLeft -= dt;
    if (nextDelayLeft <= 0) {
        // Set to exactly 0, as onTap takes any other value for a delay still running.
        nextDelayLeft = 0;
        unschedule(kNextDelayTimerKey);
    }
}

void LabelVani::stopIconBlink() {
    if (pageIcon) {
        pageIcon->stopActionByTag(kIconBlinkTag);
        pageIcon->setVisible(false);
    }
}

// Runs a page callable and tells whether the caller may go on; on false it has to return without
// touching the label. The copy lets the callable set another one while it runs, and the extra
// reference keeps the label alive until the check is done.
bool LabelVani::notify(const PageCallback& callback, long page) {
    if (!callback) {
        return true;
    }
    const unsigned before = revision;
    retain();
    auto callable = callback;
    callable(this, page);
    // Only the reference taken here left: the callable dropped the label.
    const bool goOn = before == revision && getReferenceCount() > 1;
    release();
    return goOn;
}

void LabelVani::onTap() {
    if (!started || pages.empty()) {
        return;
    }
    if (isRevealing()) {
        if (tapSkip) {
            // Only noted here; the next charTimer tick shows the rest of the page.
            skipRequested = true;
        }
        return;
    }
    if (nextDelayLeft != 0) {
        return;
    }
    if (currentPage >= getPageMax() - 1) {
        notify(onFinTap, currentPage + 1);
        return;
    }
    ++currentPage;
    if (pages[currentPage].mode == kModeSameScreen && joinedPages != 0) {
        // Already on the screen: go on after the line break that joins it.
        --joinedPages;
        // With "abc" and "de" joined by a line break, bytePos goes from 3 to 4, letterIndex steps
        // over the break from 3 to 4, and pageEnd becomes 4 + 2 = 6.
        bytePos = pageEnd + 1;
        ++letterIndex;
        pageEnd = bytePos + pages[currentPage].text.size();
    } else {
        showScreen(currentPage);
    }
    // Comes before the timer is scheduled, so a callable that calls start keeps its own run
    // instead of having this page scheduled over it.
    if (!notify(onChangedPage, currentPage + 1)) {
        return;
    }
    stopIconBlink();
    const float interval = pages[currentPage].charInterval;
    if (interval <= 0) {
        showAllChar();
        return;
    }
    schedule([this](float dt) { charTimer(dt); }, interval, kCharTimerKey);
}
