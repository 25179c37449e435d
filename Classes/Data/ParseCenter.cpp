#include "Data/ParseCenter.h"

#include "engine/Log.h"

#include <cmath>
#include <cstdio>

namespace {

const char* kTag = "ParseCenter";
// Nesting allowed inside values the import skips; the parser recurses once per level.
const size_t kSkipDepth = 64;

// The "%f" text of a number; whole numbers, by far the most common, skip the formatter.
void numberText(double f, std::string& out) {
    if (f == std::floor(f) && std::fabs(f) < 1e15 && !(f == 0 && std::signbit(f))) {
        out = std::to_string(static_cast<long long>(f));
        out += ".000000";
        return;
    }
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

struct State {
    const ParseCenter::TableMap& tables;
    ParseCenter::DataMap& data;
    ParseCenter& center;
    std::string malformed;

    bool fail(const std::string& reason) {
        if (malformed.empty()) {
            malformed = reason;
        }
        return false;
    }
};

// Validates and discards a value, with bounded nesting.
class SkipContext {
public:
    explicit SkipContext(size_t depth) : depth_(depth) {}
    bool set_null() { return true; }
    bool set_bool(bool) { return true; }
    bool set_number(double) { return true; }
    template <typename Iter> bool parse_string(picojson::input<Iter>& in) {
        picojson::null_parse_context::dummy_str s;
        return picojson::_parse_string(s, in);
    }
    bool parse_array_start() { return depth_ > 0; }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>& in, size_t) {
        SkipContext inner(depth_ - 1);
        return picojson::_parse(inner, in);
    }
    bool parse_array_stop(size_t) { return true; }
    bool parse_object_start() { return depth_ > 0; }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string&) {
        SkipContext inner(depth_ - 1);
        return picojson::_parse(inner, in);
    }
    bool parse_object_stop() { return true; }

private:
    size_t depth_;
};

// A value whose shape is fixed: every kind of value is refused unless a derived context accepts it.
class ShapeContext {
public:
    ShapeContext(State& state, const char* what, const std::string* table = nullptr, long index = -1)
        : state_(state), what_(what), table_(table), index_(index) {}
    bool set_null() { return wrong(); }
    bool set_bool(bool) { return wrong(); }
    bool set_number(double) { return wrong(); }
    template <typename Iter> bool parse_string(picojson::input<Iter>&) { return wrong(); }
    bool parse_array_start() { return wrong(); }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>&, size_t) { return false; }
    bool parse_array_stop(size_t) { return false; }
    bool parse_object_start() { return wrong(); }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>&, const std::string&) {
        return false;
    }
    bool parse_object_stop() { return false; }

protected:
    bool wrong() {
        std::string reason = what_;
        if (index_ >= 0) {
            reason += " " + std::to_string(index_);
        }
        if (table_) {
            reason += " of " + *table_;
        }
        return state_.fail(reason + " has the wrong type");
    }
    template <typename Iter> bool skip(picojson::input<Iter>& in) {
        SkipContext skipper(kSkipDepth);
        return picojson::_parse(skipper, in);
    }

    State& state_;
    const char* what_;
    const std::string* table_;
    long index_;
};

// A structure element: scalars are kept for parseStructureData, nested values become empty markers.
class ScalarContext {
public:
    explicit ScalarContext(picojson::value* out) : out_(out) {}
    bool set_null() {
        *out_ = picojson::value();
        return true;
    }
    bool set_bool(bool b) {
        *out_ = picojson::value(b);
        return true;
    }
    bool set_number(double f) {
        *out_ = picojson::value(f);
        return true;
    }
    template <typename Iter> bool parse_string(picojson::input<Iter>& in) {
        *out_ = picojson::value(picojson::string_type, false);
        return picojson::_parse_string(out_->get<std::string>(), in);
    }
    bool parse_array_start() {
        *out_ = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>& in, size_t) {
        SkipContext skipper(kSkipDepth);
        return picojson::_parse(skipper, in);
    }
    bool parse_array_stop(size_t) { return true; }
    bool parse_object_start() {
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string&) {
        SkipContext skipper(kSkipDepth);
        return picojson::_parse(skipper, in);
    }
    bool parse_object_stop() { return true; }

private:
    picojson::value* out_;
};

class StructureContext : public ShapeContext {
public:
    StructureContext(State& state, const std::string* table, long index, picojson::object* out)
        : ShapeContext(state, "structure element", table, index), out_(out) {}
    bool parse_object_start() { return true; }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        ScalarContext inner(&(*out_)[key]);
        return picojson::_parse(inner, in);
    }
    bool parse_object_stop() { return true; }

private:
    picojson::object* out_;
};

// One cell straight into the row's text list: only a string or a number is a value.
class CellContext : public ShapeContext {
public:
    CellContext(State& state, const std::string* table, long row, std::string* out)
        : ShapeContext(state, "a value in row", table, row), out_(out) {}
    bool set_number(double f) {
        numberText(f, *out_);
        return true;
    }
    template <typename Iter> bool parse_string(picojson::input<Iter>& in) {
        out_->clear();
        return picojson::_parse_string(*out_, in);
    }

private:
    std::string* out_;
};

struct TableLayout {
    size_t width = 0;

    // The column of "key_<i>" (decimal, no leading zero), or width when the key names no column.
    size_t columnOf(const std::string& key) const {
        if (key.size() < 5 || key.compare(0, 4, "key_") != 0 || (key[4] == '0' && key.size() > 5)) {
            return width;
        }
        size_t index = 0;
        for (size_t i = 4; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9' || index > width) {
                return width;
            }
            index = index * 10 + static_cast<size_t>(key[i] - '0');
        }
        return index < width ? index : width;
    }
};

class RowContext : public ShapeContext {
public:
    RowContext(State& state, const std::string* table, long row, const TableLayout& layout,
               std::vector<std::string>* out)
        : ShapeContext(state, "row", table, row), layout_(layout), out_(out) {}
    bool parse_object_start() {
        out_->assign(layout_.width, std::string());
        filled_.assign(layout_.width, 0);
        return true;
    }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        const size_t column = layout_.columnOf(key);
        if (column == layout_.width) {
            return skip(in);
        }
        filled_[column] = 1;
        CellContext cell(state_, table_, index_, &(*out_)[column]);
        return picojson::_parse(cell, in);
    }
    bool parse_object_stop() {
        for (size_t i = 0; i < filled_.size(); ++i) {
            if (!filled_[i]) {
                return state_.fail("row " + std::to_string(index_) + " of " + *table_ + " lacks " +
                                   keyName(i));
            }
        }
        return true;
    }

private:
    const TableLayout& layout_;
    std::vector<std::string>* out_;
    std::vector<char> filled_;
};

class TableContext : public ShapeContext {
public:
    TableContext(State& state, const std::string* table) : ShapeContext(state, "table", table) {}
    bool parse_array_start() {
        // A table named twice: the later one counts, as an object lookup would give it.
        structure_ = &state_.data[*table_ + "Structure"];
        detail_ = &state_.data[*table_ + "Detail"];
        structure_->clear();
        detail_->clear();
        return true;
    }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>& in, size_t index) {
        if (index < 2) {
            picojson::object element;
            StructureContext inner(state_, table_, static_cast<long>(index), &element);
            if (!picojson::_parse(inner, in)) {
                return false;
            }
            std::vector<std::string> texts = state_.center.parseStructureData(element);
            if (texts.empty()) {
                return state_.fail("structure element " + std::to_string(index) + " of " + *table_ +
                                   " is malformed");
            }
            structure_->push_back(std::move(texts));
            return index == 0 || layOut();
        }
        detail_->emplace_back();
        RowContext row(state_, table_, static_cast<long>(index - 2), layout_, &detail_->back());
        return picojson::_parse(row, in);
    }
    bool parse_array_stop(size_t count) {
        if (count < 2) {
            return state_.fail("table " + *table_ + " lacks its structure");
        }
        return true;
    }

private:
    bool layOut() {
        const std::vector<std::string>& names = (*structure_)[0];
        if ((*structure_)[1].size() != names.size()) {
            return state_.fail("table " + *table_ + " declares " + std::to_string(names.size()) +
                               " names and " + std::to_string((*structure_)[1].size()) + " types");
        }
        layout_.width = names.size();
        return true;
    }

    ParseCenter::TextTable* structure_ = nullptr;
    ParseCenter::TextTable* detail_ = nullptr;
    TableLayout layout_;
};

class GameMasterContext : public ShapeContext {
public:
    explicit GameMasterContext(State& state) : ShapeContext(state, "\"gameMaster\"") {}
    bool parse_object_start() { return true; }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        auto it = state_.tables.find(key);
        if (it == state_.tables.end()) {
            return skip(in);
        }
        TableContext table(state_, &it->first);
        return picojson::_parse(table, in);
    }
    bool parse_object_stop() { return true; }
};

class RootContext : public ShapeContext {
public:
    explicit RootContext(State& state) : ShapeContext(state, "the document") {}
    bool parse_object_start() { return true; }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        if (key != "gameMaster") {
            return skip(in);
        }
        GameMasterContext master(state_);
        return picojson::_parse(master, in);
    }
    bool parse_object_stop() { return true; }
};

} // namespace

ParseCenter::ParseCenter(kMasterType kind) {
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
    dataMap.clear();
    if (text == nullptr || length <= 0) {
        engine::Log::write(engine::LogPriority::Error, kTag, "error");
        return false;
    }
    State state{tableMap, dataMap, *this, std::string()};
    RootContext root(state);
    std::string err;
    // The document is walked once; rows go straight into the text lists, never into a parsed tree.
    picojson::_parse(root, text, text + length, &err);
    if (err.empty() && state.malformed.empty()) {
        for (const auto& table : tableMap) {
            if (dataMap.count(table.first + "Structure") == 0) {
                state.fail("table " + table.first + " is missing from \"gameMaster\"");
                break;
            }
        }
    }
    if (!state.malformed.empty()) {
        engine::Log::write(engine::LogPriority::Error, kTag, "malformed master document: " + state.malformed);
        dataMap.clear();
        return false;
    }
    if (!err.empty()) {
        engine::Log::write(engine::LogPriority::Error, kTag, "error");
        engine::Log::write(engine::LogPriority::Debug, kTag, err);
        dataMap.clear();
        return false;
    }
    return true;
}

std::vector<std::string> ParseCenter::parseStructureData(const picojson::object& element) {
    auto num = element.find("num");
    if (num == element.end() || !num->second.is<double>()) {
        engine::Log::write(engine::LogPriority::Error, kTag, "structure without a number \"num\"");
        return {};
    }
    const double count = num->second.get<double>();
    if (!(count >= 1 && count <= kMaxColumns) || count != std::floor(count)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "structure with \"num\" %g", count);
        return {};
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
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

std::vector<std::string> ParseCenter::parseInsertData(const TextTable& structure,
                                                      const picojson::object& row) {
    if (structure.empty() || structure[0].empty()) {
        ENGINE_LOG_FAILURE();
        return {};
    }
    std::vector<std::string> values(structure[0].size());
    for (size_t i = 0; i < values.size(); ++i) {
        auto it = row.find(keyName(i));
        if (it == row.end() || !cellText(it->second, values[i])) {
            engine::Log::print(engine::LogPriority::Error, kTag, "row without a text or number key_%zu", i);
            return {};
        }
    }
    return values;
}
