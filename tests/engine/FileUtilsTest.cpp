/*
 * Tests finding, reading and writing files through the shared FileUtils object. SetUp writes real
 * files into two temporary directories, one serving as asset root and one reached by absolute
 * path. Most contents tell where the file lies, so reading a bare name shows which path won. The
 * root and the search paths are state of the shared object, so SetUp sets both before each fixture
 * case.
 */
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

void put(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // out when put returns. It would not make missing directories, hence the line above.
    std::ofstream(path, std::ios::binary) << content;
}

// An asset tree where the same bare name lives under the root and under two search paths.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        files->setAssetRoot(assets.path());
        files->setSearchPaths({});
        put(assets.path() + "both.txt", "root");
        put(assets.path() + "first/both.txt", "first");
        put(assets.path() + "first/one.txt", "first-one");
        put(assets.path() + "second/one.txt", "second-one");
        put(assets.path() + "second/two.txt", "second-two");
        put(assets.path() + "first/sub/deep.txt", "deep");
        put(outside.path() + "abs/only.txt", "outside");
    }

    // These paths end in a slash, so names can be appended directly.
    TempDir assets;
    TempDir outside;
    engine::FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, RootComesFirstThenSearchPathsInOrder) {
    // Search paths may be relative to the root or absolute, with or without a closing slash.
    files->setSearchPaths({"first", "second/", outside.path() + "abs"});
    struct Case {
        const char* name;
        const char* content; // nullptr: not found
    };
    const Case cases[] = {
        {"both.txt", "root"},           // the implicit root beats every search path
        {"one.txt", "first-one"},       // earlier search path wins
        {"two.txt", "second-two"},      // later path still searched
        {"sub/deep.txt", "deep"},       // relative names resolve under each path too
        {"first/sub/deep.txt", "deep"}, // and under the root
        {"only.txt", "outside"},        // absolute search path
        {"none.txt", nullptr},          {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files->isFileExist(c.name), c.content != nullptr);
        EXPECT_EQ(files->getStringFromFile(c.name), c.content ? c.content : "");
    }
    files->setSearchPaths({"second", "first"});
    EXPECT_EQ(files->getStringFromFile("one.txt"), "second-one");
    // The flag puts the path in front. The older entry stays, so "first/" is listed twice, and
    // each path comes back with a closing slash.
    files->addSearchPath("first", true);
    EXPECT_EQ(files->getStringFromFile("one.txt"), "first-one");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"first/", "second/", "first/"}));
}

TEST_F(FileUtilsTest, DirectoriesDoNotCountAsFilesAndAbsoluteNamesStandForThemselves) {
    files->setSearchPaths({"first"});
    // first/sub does exist, but as a directory.
    EXPECT_FALSE(files->isFileExist("sub"));
    EXPECT_EQ(files->fullPathForFilename(outside.path() + "abs/only.txt"), outside.path() + "abs/only.txt");
    EXPECT_EQ(files->fullPathForFilename(outside.path() + "abs/missing.txt"), "");
}

TEST_F(FileUtilsTest, MissingFileReadIsLoggedAndEmpty) {
    LogCapture log;
    // Filled beforehand, so the test can tell that a failed read empties the string and does not
    // leave it as it was.
    std::string out = "stale";
    EXPECT_FALSE(files->readFile("nothing.bin", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(log.contains("file not found: nothing.bin")) << log.text();
}

TEST_F(FileUtilsTest, WriteAndReadKeepExactBytesAndReplaceWholeFiles) {
    const std::string path = outside.path() + "data.bin";
    // The length is given because the text holds a zero byte, at which construction from the bare
    // literal would stop.
    const std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(files->writeDataToFile(bytes, path));
    std::string back;
    ASSERT_TRUE(files->readFile(path, back));
    EXPECT_EQ(back, bytes);
    // One byte replaces five; writing over the old file without truncating it would leave four old
    // bytes behind.
    ASSERT_TRUE(files->writeStringToFile("x", path));
    EXPECT_EQ(files->getStringFromFile(path), "x");
    // No temporary is left next to the file.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(outside.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2); // abs/ and data.bin
}

TEST_F(FileUtilsTest, WriteIntoMissingDirectoryFailsWithLogLine) {
    LogCapture log;
    // Unlike put above, the write does not create missing parent directories.
    EXPECT_FALSE(files->writeStringToFile("x", outside.path() + "no/such/dir/f.txt"));
    EXPECT_TRUE(log.contains("can't create")) << log.text();
}

} // namespace

TEST(FileUtilsDefaults, AssetRootComesFromTheEnvironment) {
    const char* env = std::getenv("LIRRA_ASSETS");
    // The variable must be set, without a closing slash. Stopping here also keeps a null pointer
    // out of the std::string below.
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(engine::FileUtils::getInstance()->getAssetRoot(), std::string(env) + "/");
    engine::FileUtils::getInstance()->setAssetRoot("/elsewhere");
    EXPECT_EQ(engine::FileUtils::getInstance()->getAssetRoot(), "/elsewhere/");
}
