/*
 * Checks how the list of placed items is stored as JSON text and read back, and how records are
 * looked up and removed. The tests work on one shared instance, and the exact texts and sizes
 * expected after adding items hold only if its list is empty when the test begins. Parsing
 * replaces the whole list; unusable text or elements are logged and dropped without stopping the
 * rest.
 */
#include "Data/MainSceneItemData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Takes type as a plain int, so tests can use values without naming an enumerator. tag, rId and
// itemId are neighbouring ints that the compiler can't tell apart, so mind their order.
MainSceneItemDTO item(int tag, int type, int rId, int itemId, float x, float y, int z) {
    MainSceneItemDTO d;
    d.tag = tag;
    d.type = static_cast<MainSceneItemData::kType>(type);
    d.rId = rId;
    d.itemId = itemId;
    d.x = x;
    d.y = y;
    d.ZOrder = z;
    return d;
}

} // namespace

TEST(MainSceneItemData, WritesSortedKeysStringValuesAndSixDecimalsThenReadsBack) {
    MainSceneItemData* data = MainSceneItemData::getInstance();
    // The coordinates are exact in binary, so their six-decimal text reads back to equal floats.
    data->addMainSceneItem(item(1003, 0, 0, 12, 250.5f, 410.0f, 140));
    data->addMainSceneItem(item(-1, 2, 7, 3, -1.25f, 0.0f, 0));

    const std::string text = data->serializeMainSceneItemList();
    // Keys are in byte order, which puts the capital Z of ZOrder before the lower-case names.
    // Every value is written as a string, numbers included, and the reader insists on that form.
    EXPECT_EQ(text, "[{\"ZOrder\":\"140\",\"itemId\":\"12\",\"rId\":\"0\",\"tag\":\"1003\",\"type\":\"0\","
                    "\"x\":\"250.500000\",\"y\":\"410.000000\"},"
                    "{\"ZOrder\":\"0\",\"itemId\":\"3\",\"rId\":\"7\",\"tag\":\"-1\",\"type\":\"2\","
                    "\"x\":\"-1.250000\",\"y\":\"0.000000\"}]");

    // auto makes a copy here, so the parse below can't change what it is compared with.
    const auto before = data->getMainSceneItemList();
    data->parseMainSceneItemList(text);
    EXPECT_EQ(data->getMainSceneItemList(), before);
    // Only ordinary items count against item_max.
    EXPECT_EQ(data->getMainSceneItemNum(), 1);
}

TEST(MainSceneItemData, EmptyListIsAnEmptyArrayAndTheColumnDefaultReadsEmpty) {
    MainSceneItemData* data = MainSceneItemData::getInstance();
    EXPECT_EQ(data->serializeMainSceneItemList(), "[]");
    // Gives the parse something to clear; otherwise an empty text that was simply ignored would
    // pass too.
    data->addMainSceneItem(item(1, 0, 0, 1, 0, 0, 0));
    LogCapture log;
    data->parseMainSceneItemList("");
    EXPECT_TRUE(data->getMainSceneItemList().empty());
    EXPECT_EQ(log.failuresIn("parseMainSceneItemList"), 0) << log.text();
    data->parseMainSceneItemList("[]");
    EXPECT_TRUE(data->getMainSceneItemList().empty());
}

// Only type and rId are optional. Coordinates needn't have six decimals to be read.
TEST(MainSceneItemData, MissingTypeAndRIdReadAsZero) {
    MainSceneItemData* data = MainSceneItemData::getInstance();
    data->parseMainSceneItemList(
        "[{\"ZOrder\":\"5\",\"itemId\":\"9\",\"tag\":\"1001\",\"x\":\"1.5\",\"y\":\"2\"}]");
    ASSERT_EQ(data->getMainSceneItemList().size(), 1u);
    EXPECT_EQ(data->getMainSceneItemList()[0], item(1001, 0, 0, 9, 1.5f, 2.0f, 5));
}

// A fault in the outer text loses the whole list and logs once; a fault in an element loses that
// element alone and logs once for it. In the mixed array, 1, "a", null and [] give four failures
// and the good object after them is still kept. An optional key may be absent, but if present it
// must be a string, so a null rId rejects its element.
TEST(MainSceneItemData, MalformedStoredTextNeverCrashesAndLogs) {
    const std::string good = "{\"ZOrder\":\"1\",\"itemId\":\"2\",\"tag\":\"3\",\"x\":\"4\",\"y\":\"5\"}";
    struct Case {
        const char* name;
        std::string text;
        size_t kept;
        int failures;
    };
    const Case cases[] = {
        {"not json", "[{\"tag\":", 0, 1},
        {"object instead of array", good, 0, 1},
        {"number instead of array", "42", 0, 1},
        {"string instead of array", "\"[]\"", 0, 1},
        {"null", "null", 0, 1},
        {"element not an object", "[1, \"a\", null, [], " + good + "]", 1, 4},
        {"missing tag", "[{\"ZOrder\":\"1\",\"itemId\":\"2\",\"x\":\"4\",\"y\":\"5\"}, " + good + "]", 1, 1},
        {"missing y", "[{\"ZOrder\":\"1\",\"itemId\":\"2\",\"tag\":\"3\",\"x\":\"4\"}]", 0, 1},
        {"number instead of string",
         "[{\"ZOrder\":1,\"itemId\":\"2\",\"tag\":\"3\",\"x\":\"4\",\"y\":\"5\"}]", 0, 1},
        {"object as x", "[{\"ZOrder\":\"1\",\"itemId\":\"2\",\"tag\":\"3\",\"x\":{},\"y\":\"5\"}]", 0, 1},
        {"wrong type of the optional type",
         "[{\"ZOrder\":\"1\",\"itemId\":\"2\",\"tag\":\"3\",\"x\":\"4\",\"y\":\"5\",\"type\":0}, " + good +
             "]",
         1, 1},
        {"null rId",
         "[{\"ZOrder\":\"1\",\"itemId\":\"2\",\"tag\":\"3\",\"x\":\"4\",\"y\":\"5\",\"rId\":null}]", 0, 1},
    };
    MainSceneItemData* data = MainSceneItemData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->addMainSceneItem(item(99, 0, 0, 99, 0, 0, 0)); // parsing must replace, not append
        LogCapture log;
        data->parseMainSceneItemList(c.text);
        const auto list = data->getMainSceneItemList();
        // ASSERT, because list[0] below must not be read from an empty list.
        ASSERT_EQ(list.size(), c.kept);
        if (c.kept == 1) {
            EXPECT_EQ(list[0], item(3, 0, 0, 2, 4.0f, 5.0f, 1));
        }
        EXPECT_EQ(log.failuresIn("parseMainSceneItemList"), c.failures) << log.text();
    }
}

// Tags needn't be unique: removing tag 1 drops the first and third records and leaves item ids 2
// and 4 in their old order.
TEST(MainSceneItemData, RemoveDropsEveryRecordWithTheTagAndKeepsOrder) {
    MainSceneItemData* data = MainSceneItemData::getInstance();
    data->addMainSceneItem(item(1, 0, 0, 1, 0, 0, 0));
    data->addMainSceneItem(item(2, 0, 5, 2, 0, 0, 0));
    data->addMainSceneItem(item(1, 1, 0, 3, 0, 0, 0));
    data->addMainSceneItem(item(3, 0, 0, 4, 0, 0, 0));
    data->removeMainSceneItem(1);
    const auto list = data->getMainSceneItemList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].itemId, 2);
    EXPECT_EQ(list[1].itemId, 4);
    EXPECT_FALSE(data->hasMainSceneItem(1));
    // This overload matches type and rId on the same record. The record left with rId 5 has type
    // 0, so asking for type 1 with rId 5 finds nothing.
    EXPECT_TRUE(data->hasMainSceneItem(MainSceneItemData::kTypeNormal, 5));
    EXPECT_FALSE(data->hasMainSceneItem(static_cast<MainSceneItemData::kType>(1), 5));
}
