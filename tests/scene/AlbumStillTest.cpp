// The album's still viewer: the buttons come up on a tap, "change" walks the queue, "save" writes the shown
// still once and hands it to the photo library, "return" reports back.
#include "Element/Album/AlbumStill.h"
#include "Element/Talk/StoryStill.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "support/SceneTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Exercises the still viewer on small picture files written for the purpose, and reads the outcome
// from its callback, its node tree and the recorded host calls. The front of the viewer's queue is
// the still on show and the one that gets saved. Its buttons answer only after a tap on the panel,
// and "change" hides them again, so bringUpButtons comes before the first button and after each
// change.
class AlbumStillTest : public SceneTest {
protected:
    std::vector<int> reports;
    std::string writable;

    void SetUp() override {
        SceneTest::SetUp();
        writable = engine::FileUtils::getInstance()->getWritablePath();
        // Stills to save, found through a search path as the app's assets would be.
        const std::string folder = writable + "assets/csb/lirra/material/bg_still/";
        std::filesystem::create_directories(folder);
        engine::Image picture;
        // Four by two pixels at four bytes each make 32 bytes, all 200. The alpha is 200 too, so
        // the source has a real alpha channel for saving to drop.
        ASSERT_TRUE(picture.initWithRGBA(4, 2, std::vector<uint8_t>(4 * 2 * 4, 200)));
        ASSERT_TRUE(picture.saveToFile(folder + "still_a.png"));
        ASSERT_TRUE(picture.saveToFile(folder + "still_b.png"));
        // The viewer names its pictures from "csb/" on, so the search path ends at "assets/".
        // Saved copies land one level up and don't overwrite these sources.
        engine::FileUtils::getInstance()->addSearchPath(writable + "assets/");
    }

    AlbumStill* addViewer(const std::deque<std::string>& stills) {
        AlbumStill* viewer = AlbumStill::create();
        EXPECT_NE(viewer, nullptr);
        viewer->callback = [this](AlbumStill::Btn btn) { reports.push_back(btn); };
        scene->addChild(viewer);
        viewer->show(stills);
        frames(1);
        return viewer;
    }

    static std::string shownStill(AlbumStill* viewer) {
        return viewer->getStill()->getImage2()->getPictureName();
    }

    std::vector<std::string> savedPaths() const {
        std::vector<std::string> paths;
        // Lists the path argument of each call in the order made; a save that fails before
        // reaching the photo library leaves no entry.
        for (const auto& call : host::AppActivity::getInstance()->callsTo("onSaveImageToPhotos")) {
            paths.push_back(std::get<std::string>(call.args.at(0)));
        }
        return paths;
    }

    void bringUpButtons() {
        // Anywhere on the still: the panel over everything takes it.
        driver.tapAt(engine::Vec2(320, 568));
        // Outlasts both the lock after a tap and the buttons' coming in, so a button may be tapped
        // right afterwards.
        runFor(0.6);
    }
};

TEST_F(AlbumStillTest, ButtonsComeUpOnATapAndChangeWalksTheQueue) {
    AlbumStill* viewer = addViewer({"still_a.png", "still_b.png"});
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(shownStill(viewer), "csb/lirra/material/bg_still/still_a.png");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->getCsbNode()->getChildByName("FileNode_1"), nullptr);
    engine::Node* buttons = viewer->getCsbNode()->getChildByName("group_btn");
    EXPECT_FALSE(buttons->isVisible()) << "the buttons wait in the first frame of \"in\"";
    // A true result only means that the touch was sent to the button; the empty reports below are
    // what show that it didn't answer.
    EXPECT_TRUE(tap("//btn_return"));
    runFor(0.6);
    EXPECT_TRUE(reports.empty()) << "no button answers before the panel is tapped";

    bringUpButtons();
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_FALSE(viewer->getPanel()->isTouchEnabled());

    ASSERT_TRUE(tap("//btn_change"));
    runFor(0.6);
    EXPECT_FALSE(buttons->isVisible());
    EXPECT_TRUE(viewer->getPanel()->isTouchEnabled());
    // "change" moves the front still to the back, turning a, b into b, a. The picture on show gets
    // another two seconds to follow.
    EXPECT_EQ(viewer->getStills(), (std::deque<std::string>{"still_b.png", "still_a.png"}));
    runFor(2.0);
    EXPECT_EQ(shownStill(viewer), "csb/lirra/material/bg_still/still_b.png");

    bringUpButtons();
    ASSERT_TRUE(tap("//btn_return"));
    runFor(0.6);
    EXPECT_EQ(reports, (std::vector<int>{AlbumStill::kBtnReturn}));
}

TEST_F(AlbumStillTest, OneStillHasNoChangeButtonAndNoneShowsNothing) {
    AlbumStill* one = addViewer({"still_a.png"});
    ASSERT_NE(one, nullptr);
    engine::Button* change = one->getButton(AlbumStill::kBtnChange);
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->isVisible());
    EXPECT_FALSE(change->isTouchEnabled());

    // Without this the first viewer's buttons would remain in the scene, and a lookup by name
    // could find them instead of the second viewer's.
    scene->removeAllChildren();
    AlbumStill* none = addViewer({});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getStills().empty());
    bringUpButtons();
    // The button can be tapped with an empty queue; the viewer then logs a line and hands nothing
    // on.
    ASSERT_TRUE(tap("//btn_dl"));
    runFor(0.6);
    EXPECT_TRUE(savedPaths().empty());
    EXPECT_EQ(log.count("no still to show"), 1);
}

TEST_F(AlbumStillTest, SavesTheShownStillOnceAsRGB) {
    AlbumStill* viewer = addViewer({"still_b.png", "still_a.png", "missing.png"});
    ASSERT_NE(viewer, nullptr);
    bringUpButtons();
    // Two taps on the same still must give one entry, so the second is not handed on again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tap("//btn_dl"));
        runFor(0.6);
    }
    EXPECT_EQ(savedPaths(), (std::vector<std::string>{writable + "still_b.png"}));
    std::string png;
    ASSERT_TRUE(engine::FileUtils::getInstance()->readFile(writable + "still_b.png", png));
    // A PNG has 8 bytes of signature, 8 of chunk length and type, 4 each for width and height and
    // 1 for bit depth, which puts the colour type at index 25. The file needs at least 26 bytes
    // for that read.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], 2) << "the picture's alpha is dropped (PNG colour type 2, RGB)";

    // A still whose picture can't be read is not handed on.
    for (int i = 0; i < 2; ++i) {
        // Two changes turn b, a, missing into missing, b, a, which brings the unreadable still to
        // the front.
        ASSERT_TRUE(tap("//btn_change"));
        runFor(0.6);
        bringUpButtons();
    }
    EXPECT_EQ(viewer->getStills().front(), "missing.png");
    ASSERT_TRUE(tap("//btn_dl"));
    runFor(0.6);
    // The count stays at the one earlier save; the failure shows up only in the log.
    EXPECT_EQ(savedPaths().size(), 1u);
    EXPECT_EQ(log.count("still not saved: missing.png"), 1);
}

} // namespace
