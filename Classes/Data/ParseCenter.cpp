/*
 * Turns a master document into text tables ready for the database. The constructor picks the
 * tables of a kind; dataParse then sends a Walk through the "gameMaster" object, where each table
 * is an array whose first two elements give column names and types and whose remaining elements
 * are rows. Column i is stored under "key_<i>" throughout. The lists land in dataMap under the
 * table's name plus "Structure" or "Detail". A fault in any expected table empties dataMap, so
 * callers get the whole document or nothing.
 */
#include "Data/ParseCenter.h"

#include "Data/JsonScanner.h"
#include "engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

const char* kTag = "ParseCenter";
// Nesting allowed inside values the import skips; the skip recurses once per level.
const size_t kSkipDepth = 64;

typedef JsonScanner::Kind Kind;

// The "%f" text of a number; whole numbers, by far the most common, skip the formatter.
void numberText(double f, std::string& out) {
    // Negative zero is left to the formatter, because the integer path would lose its sign. The
    // 1e15 limit keeps the conversion to long long in range.
    if (f == std::floor(f) && std::fabs(f) < 1e15 && !(f == 0 && std::signbit(f))) {
        static const char kFraction[] = ".000000";
        char buffer[32];
        // At most 15 digits and a sign, so 16 characters always suffice and the fraction still
        // fits behind them: 42 becomes "42" and then "42.000000".
        char* end = std::to_chars(buffer, buffer + 16, static_cast<long long>(f)).ptr;
        std::memcpy(end, kFraction, sizeof kFraction - 1);
        out.assign(buffer, static_cast<size_t>(end - buffer) + sizeof kFraction - 1);
        return;
    }
    // The largest double has 309 digits before the point; with sign, point and six decimals it
    // still fits.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%f", f);
    out.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// The value of a cell as the table will get it: a string as it is, a number as "%f" text.
bool cellText(const picojson::value& value, std::string& out) {
    if (value.is<std::string>()) {
        out = value.get<std::string>();
        return true;
    }
    if (value.is<double>()) {
        numberText(value.get<double>(), out);
        return true;
    }
    return false;
}

std::string keyName(size_t index) {
    return "key_" + std::to_string(index);
}

// The column of "key_<i>" (decimal, no leading zero), or width when the key names no column.
size_t columnOf(std::string_view key, size_t width) {
    // The shortest valid key has five characters. "key_0" passes, while "key_02" is refused so
    // that no column has two spellings.
    if (key.size() < 5 || key.compare(0, 4, "key_") != 0 || (key[4] == '0' && key.size() > 5)) {
        return width;
    }
    size_t index = 0;
    for (size_t i = 4; i < key.size(); ++i) {
        // Stopping once index exceeds width keeps a long run of digits from overflowing. With
        // width 3, "key_2" gives 2, and "key_12" reaches 12 and returns 3, meaning no column.
        if (key[i] < '0' || key[i] > '9' || index > width) {
            return width;
        }
        index = index * 10 + static_cast<size_t>(key[i] - '0');
    }
    return index < width ? index : width;
}

// One walk over the document: rows go straight from the buffer into the text lists, never into a tree.
class Walk {
public:
    // Keeps references only, so the scanner, both maps and the ParseCenter must outlive the walk.
    Walk(JsonScanner& in, const ParseCenter::TableMap& tables, ParseCenter::DataMap& data,
         ParseCenter& center)
        : in_(in), tables_(tables), data_(data), center_(center) {}

    bool document() {
        const Kind kind = in_.peek();
        if (kind != Kind::Object) {
            return wrongType(kind, "the document");
        }
        // Members other than "gameMaster" are checked and dropped. Text after the closing brace
        // fails atEnd and so counts as a syntax error.
        return in_.readObject([this](std::string_view key) {
            return key == "gameMaster" ? gameMaster() : in_.skipValue(kSkipDepth);
        }) && in_.atEnd();
    }

    // Why the document is well-formed JSON but not a master document; empty for a syntax error.
    const std::string& malformed() const { return malformed_; }

    bool fail(const std::string& reason) {
        // The first reason wins, so a later, more general failure can't hide the original one. The
        // false return lets callers fail in the same statement.
        if (malformed_.empty()) {
            malformed_ = reason;
        }
        return false;
    }

private:
    // A well-formed value of another kind than the layout wants is a shape fault; anything else is a
    // syntax error.
    bool wrongType(Kind found, const std::string& what) {
        // The value is skipped to prove it well formed. If the skip fails, no reason is set, and
        // dataParse reports a syntax error instead.
        if (found == Kind::None || !in_.skipValue(kSkipDepth)) {
            return false;
        }
        return fail(what + " has the wrong type");
    }

    bool gameMaster() {
        const Kind kind = in_.peek();
        if (kind != Kind::Object) {
            return wrongType(kind, "\"gameMaster\"");
        }
        return in_.readObject([this](std::string_view key) {
            // Tables that the kind doesn't list are skipped without an error, so a document may
            // carry more than is imported.
            auto it = tables_.find(std::string(key));
            return it == tables_.end() ? in_.skipValue(kSkipDepth) : table(it->first);
        });
    }

    bool table(const std::string& name) {
        const Kind kind = in_.peek();
        if (kind != Kind::Array) {
            return wrongType(kind, "table of " + name);
        }
        // A table named twice: the later one counts, as an object lookup would give it.
        ParseCenter::TextTable& structure = data_[name + "Structure"];
        ParseCenter::TextTable& detail = data_[name + "Detail"];
        // Clearing drops what an earlier table of the same name left, so rows of the two never
        // mix.
        structure.clear();
        detail.clear();
        size_t width = 0;
        size_t count = 0;
        const bool read = in_.readArray([&](size_t index) {
            count = index + 1;
            // Elements 0 and 1 are the structure, so element 2 is row 0 in messages. By then width
            // is set, because element 1 has either set it or ended the read.
            if (index >= 2) {
                // The row starts as width empty strings and is filled in place, which avoids a
                // copy. Nothing else is added to detail while row holds the reference.
                detail.emplace_back(width);
                return row(name, index - 2, detail.back());
            }
            std::vector<std::string> texts;
            if (!structureElement(name, index, texts)) {
                return false;
            }
            structure.push_back(std::move(texts));
            if (index == 1) {
                // Names and types are matched by position, so lists of different lengths can't
                // describe the same columns.
                if (structure[1].size() != structure[0].size()) {
                    return fail("table " + name + " declares " + std::to_string(structure[0].size()) +
                                " names and " + std::to_string(structure[1].size()) + " types");
                }
                width = structure[0].size();
            }
            return true;
        });
        // An array with fewer than two elements reads without error but has no usable structure.
        // count is checked only after a good read, so a syntax error keeps its own report.
        return read && (count >= 2 || fail("table " + name + " lacks its structure"));
    }

    // Scalars are kept for parseStructureData; nested values are checked and become empty markers.
    bool structureElement(const std::string& name, size_t index, std::vector<std::string>& texts) {
        const Kind kind = in_.peek();
        if (kind != Kind::Object) {
            return wrongType(kind, "structure element " + std::to_string(index) + " of " + name);
        }
        picojson::object element;
        // The key is copied into the map before the value is read, because the view may not
        // survive that read. A repeated key overwrites the earlier value.
        if (!in_.readObject([&](std::string_view key) { return scalar(element[std::string(key)]); })) {
            return false;
        }
        // An accepted structure has at least one column, so an empty list can only mean refusal.
        texts = center_.parseStructureData(element);
        return !texts.empty() ||
               fail("structure element " + std::to_string(index) + " of " + name + " is malformed");
    }

    bool scalar(picojson::value& out) {
        switch (in_.peek()) {
        case Kind::String:
            // An empty string value is made first and filled in place, which saves copying the
            // decoded text.
            out = picojson::value(picojson::string_type, false);
            return in_.readString(out.get<std::string>());
        case Kind::Number: {
            double f = 0;
            if (!in_.readNumber(f)) {
                return false;
            }
            out = picojson::value(f);
            return true;
        }
        case Kind::True:
        case Kind::False:
            // peek doesn't move past the word, so it can be asked again here; readLiteral then
            // checks the spelling and consumes it.
            out = picojson::value(in_.peek() == Kind::True);
            return in_.readLiteral();
        case Kind::Null:
            out = picojson::value();
            return in_.readLiteral();
        case Kind::Object:
            // The marker has the right type but no content, so parseStructureData refuses it if it
            // stands under a key that it needs.
            out = picojson::value(picojson::object_type, false);
            return in_.skipValue(kSkipDepth);
        case Kind::Array:
            out = picojson::value(picojson::array_type, false);
            return in_.skipValue(kSkipDepth);
        case Kind::None:
            break;
        }
        return false;
    }

    bool row(const std::string& name, size_t index, std::vector<std::string>& cells) {
        const Kind kind = in_.peek();
        if (kind != Kind::Object) {
            return wrongType(kind, "row " + std::to_string(index) + " of " + name);
        }
        const size_t width = cells.size();
        // Reset for each row. Marks are needed because an empty string is a valid cell and can't
        // show that a key was absent.
        filled_.assign(width, 0);
        const bool read = in_.readObject([&](std::string_view key) {
            // The column is worked out before the value is read, while the key is still valid. A
            // repeated key replaces the cell's earlier text.
            const size_t column = columnOf(key, width);
            if (column == width) {
                return in_.skipValue(kSkipDepth);
            }
            filled_[column] = 1;
            return cell(name, index, cells[column]);
        });
        if (!read) {
            return false;
        }
        // Every column must have appeared, in whatever order. With width 3 and only key_0 and
        // key_2 given, the row fails for lacking key_1.
        for (size_t i = 0; i < width; ++i) {
            if (!filled_[i]) {
                return fail("row " + std::to_string(index) + " of " + name + " lacks " + keyName(i));
            }
        }
        return true;
    }

    // Only a string or a number is a value; the text goes straight into the row's list.
    bool cell(const std::string& name, size_t row, std::string& out) {
        const Kind kind = in_.peek();
        if (kind == Kind::String) {
            return in_.readString(out);
        }
        if (kind == Kind::Number) {
            double f = 0;
            if (!in_.readNumber(f)) {
                return false;
            }
            // Numbers take the same "%f" form as in cellText, so 7 is stored as "7.000000".
            numberText(f, out);
            return true;
        }
        return wrongType(kind, "a value in row " + std::to_string(row) + " of " + name);
    }

    JsonScanner& in_;
    const ParseCenter::TableMap& tables_;
    ParseCenter::DataMap& data_;
    ParseCenter& center_;
    std::string malformed_;
    // Kept as a member so that its memory is reused from row to row; rows don't nest, so one is
    // enough.
    std::vector<char> filled_;
};

} // namespace

ParseCenter::ParseCenter(kMasterType kind) {
    // Maps each table's name in the document to its database table. A listed name is also a
    // required one: dataParse refuses a document that lacks it. A kind without a case leaves the
    // map empty.
    switch (kind) {
    case kMasterTypeMaster:
        tableMap = {{"base", sqliteDAO::kTableBase}, {"subMaster", sqliteDAO::kTableSubMaster}};
        break;
    case kMasterTypeSetting:
        tableMap = {{"setting", sqliteDAO::kTableSetting},
                    {"sdk_ids", sqliteDAO::kTableSdkIds},
                    {"stage", sqliteDAO::kTableStage},
                    {"chara", sqliteDAO::kTableChara},
                    {"item", sqliteDAO::kTableItem},
                    {"itemRate", sqliteDAO::kTableItemRate},
                    {"talkTv", sqliteDAO::kTableTalkTv},
                    {"talkTv_detail", sqliteDAO::kTableTalkTvDetail},
                    {"loveTalk", sqliteDAO::kTableLoveTalk},
                    {"loveTalk_detail", sqliteDAO::kTableLoveTalkDetail},
                    {"voiceSample", sqliteDAO::kTableVoiceSample},
                    {"tutorialTalk", sqliteDAO::kTableTutorialTalk},
                    {"unlockMaterial", sqliteDAO::kTableUnlockMaterial},
                    {"installApp", sqliteDAO::kTableInstallApp},
                    {"information", sqliteDAO::kTableInformation},
                    {"talkName", sqliteDAO::kTableTalkName}};
        break;
    case kMasterTypeWord:
        tableMap = {{"word_message", sqliteDAO::kTableWordMessage},
                    {"word_item", sqliteDAO::kTableWordItem},
                    {"word_chara", sqliteDAO::kTableWordChara},
                    {"word_chara_tap_msg", sqliteDAO::kTableWordCharaTapMsg},
                    {"word_chara_stroke_msg", sqliteDAO::kTableWordCharaStrokeMsg},
                    {"word_chara_care_msg", sqliteDAO::kTableWordCharaCareMsg},
                    {"word_chara_chat_ignore_msg", sqliteDAO::kTableWordCharaChatIgnoreMsg},
                    {"word_blockedUserName", sqliteDAO::kTableWordBlockedUserName}};
        break;
    case kMasterTypeTalk:
        tableMap = {{"talk", sqliteDAO::kTableTalk}, {"talk_detail", sqliteDAO::kTableTalkDetail}};
        break;
    case kMasterTypeStory:
        tableMap = {{"story", sqliteDAO::kTableStory},
                    {"story_talkDetail", sqliteDAO::kTableStoryTalkDetail}};
        break;
    case kMasterTypeChat:
        tableMap = {{"chatLong", sqliteDAO::kTableChatLong},
                    {"chatGroup", sqliteDAO::kTableChatGroup},
                    {"chatStamp", sqliteDAO::kTableChatStamp},
                    {"chatPR", sqliteDAO::kTableChatPR},
                    {"chatSetting", sqliteDAO::kTableChatSetting},
                    {"chatTimeLine", sqliteDAO::kTableChatTimeLine},
                    {"chatLongTalk", sqliteDAO::kTableChatLongTalk},
                    {"chatLongTalk_detail", sqliteDAO::kTableChatLongTalkDetail},
                    {"chatShortTalk", sqliteDAO::kTableChatShortTalk},
                    {"chatShortTalk_detail", sqliteDAO::kTableChatShortTalkDetail},
                    {"chatGroupTalk", sqliteDAO::kTableChatGroupTalk},
                    {"chatGroupTalk_detail", sqliteDAO::kTableChatGroupTalkDetail}};
        break;
    case kMasterTypeBanner:
        tableMap = {{"banner_image", sqliteDAO::kTableBannerImage}};
        break;
    }
}

bool ParseCenter::dataParse(const char* text, int length) {
    // Results of an earlier call go first, so even an early return leaves no stale tables.
    dataMap.clear();
    if (text == nullptr || length <= 0) {
        engine::Log::write(engine::LogPriority::Error, kTag, "error");
        return false;
    }
    JsonScanner in(text, static_cast<size_t>(length));
    Walk walk(in, tableMap, dataMap, *this);
    const bool read = walk.document();
    // Walk sees only the tables that are there, so absent ones are looked for afterwards. table()
    // creates the "Structure" entry, which makes its absence proof that the name never came up.
    // This also catches a document without "gameMaster".
    if (read) {
        for (const auto& table : tableMap) {
            if (dataMap.count(table.first + "Structure") == 0) {
                walk.fail("table " + table.first + " is missing from \"gameMaster\"");
                break;
            }
        }
    }
    // Tested before read, because a shape fault makes read false too, and a missing table is a
    // fault although read is true.
    if (!walk.malformed().empty()) {
        engine::Log::write(engine::LogPriority::Error, kTag,
                           "malformed master document: " + walk.malformed());
        dataMap.clear();
        return false;
    }
    if (!read) {
        engine::Log::write(engine::LogPriority::Error, kTag, "error");
        // The excerpt of the document goes out at debug priority, apart from the plain error line.
        engine::Log::write(engine::LogPriority::Debug, kTag, in.syntaxError());
        dataMap.clear();
        return false;
    }
    return true;
}

std::vector<std::string> ParseCenter::parseStructureData(const picojson::object& element) {
    auto num = element.find("num");
    // "num" has to be a JSON number; the string "3" is refused.
    if (num == element.end() || !num->second.is<double>()) {
        engine::Log::write(engine::LogPriority::Error, kTag, "structure without a number \"num\"");
        return {};
    }
    const double count = num->second.get<double>();
    // Written as a negated range so that a NaN would fail as well. A fraction such as 2.5 is
    // refused before the value is used as a size.
    if (!(count >= 1 && count <= kMaxColumns) || count != std::floor(count)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "structure with \"num\" %g", count);
        return {};
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    // Keys must run from key_0 to key_<num - 1> without gaps; members beyond that are ignored.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        auto it = element.find(keyName(i));
        if (it == element.end() || !it->second.is<std::string>()) {
            engine::Log::print(engine::LogPriority::Error, kTag, "structure without a text key_%zu", i);
            return {};
        }
        texts.push_back(it->second.get<std::string>());
    }
    return texts;
}

// Builds one row from an object already parsed into a tree, in column order. An empty result means
// failure; it can't be mistaken for a good row, since a structure without columns is refused
// first.
std::vector<std::string> ParseCenter::parseInsertData(const TextTable& structure,
                                                      const picojson::object& row) {
    if (structure.empty() || structure[0].empty()) {
        ENGINE_LOG_FAILURE();
        return {};
    }
    // structure[0], the list of column names, sets how many cells the row must have.
    std::vector<std::string> values(structure[0].size());
    for (size_t i = 0; i < values.size(); ++i) {
        auto it = row.find(keyName(i));
        // A null, boolean or nested value is treated like a missing key and rejects the whole row.
        if (it == row.end() || !cellText(it->second, values[i])) {
            engine::Log::print(engine::LogPriority::Error, kTag, "row without a text or number key_%zu", i);
            return {};
        }
    }
    return values;
}
