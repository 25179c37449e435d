// Packs content/ into the downloaded archives: one "<kind>.json.encrypted.zip" per master kind in
// <out>/prd/ and the cross-promotion list in <out>/tovrel/prd/. Every table file is checked first (types,
// row widths, the kind's table list) and every archive is read back through the game's own parser.
//
//   content_packer --settings config/settings.json --content content --out build/content

#include "Data/ParseCenter.h"
#include "Data/kMasterType.h"
#include "DataModel/DAO/SqlGuard.h"
#include "Utils/BuildSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <picojson.h>
#include <set>
#include <sstream>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// Reports the reason on stderr and always returns false, so a bool function can report and give up
// in one statement with return fail(...). main ignores the result and picks its own exit code.
bool fail(const std::string& message) {
    std::cerr << "content_packer: " << message << "\n";
    return false;
}

// Reads the whole file in binary mode, so line endings reach the parser unchanged. A file that
// can't be opened is reported here, and callers just pass the false on.
bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(path.string() + ": can't be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// JSON numbers arrive as doubles, so 3.0 counts as whole and 3.5 doesn't. The bound 9.2e18 lies
// just under 2^63 (about 9.223e18), so an accepted value still fits a signed 64-bit integer. The
// finite test comes first because infinity equals its own floor.
bool isWhole(double v) {
    return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.2e18;
}

// Checks one value against its declared type; the reason is empty when it fits.
std::string misfit(const picojson::value& v, const std::string& type) {
    if (type == "TEXT NOT NULL") {
        return v.is<std::string>() ? "" : "needs a text";
    }
    if (type == "INTEGER NOT NULL" || type == "INTEGER PRIMARY KEY NOT NULL") {
        return v.is<double>() && isWhole(v.get<double>()) ? "" : "needs a whole number";
    }
    if (type == "REAL NOT NULL") {
        return v.is<double>() ? "" : "needs a number";
    }
    // Reached by a column type that passed SqlGuard but isn't one of the spellings above, which
    // are compared exactly. Null, booleans, arrays and objects are refused here as in the other
    // branches.
    return v.is<double>() || v.is<std::string>() ? "" : "needs a number or a text";
}

// Turns a list into the numbered object that heads a table: {"id", "name"} becomes {"num": 2,
// "key_0": "id", "key_1": "name"}. The position lives in the key because a picojson object is
// sorted by key, where key_10 comes before key_2.
picojson::value structure(const std::vector<std::string>& texts) {
    picojson::object o;
    o["num"] = picojson::value(static_cast<double>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        o["key_" + std::to_string(i)] = picojson::value(texts[i]);
    }
    return picojson::value(o);
}

// One table file, {"columns": [[name, type], ...], "rows": [[value, ...], ...]}, into the archive's form.
bool packTable(const fs::path& path, picojson::value& out) {
    std::string text;
    if (!readFile(path, text)) {
        return false;
    }
    picojson::value doc;
    const std::string err = picojson::parse(doc, text);
    const std::string where = path.string();
    if (!err.empty()) {
        return fail(where + ": " + err);
    }
    // The object test has to come first, since get by name is only valid on an object. A missing
    // member comes back as null, so it fails the array test and needs no check of its own.
    if (!doc.is<picojson::object>() || !doc.get("columns").is<picojson::array>() ||
        !doc.get("rows").is<picojson::array>()) {
        return fail(where + ": needs an object with the arrays \"columns\" and \"rows\"");
    }
    std::vector<std::string> names, types;
    std::set<std::string> seen;
    const picojson::array& columns = doc.get("columns").get<picojson::array>();
    for (size_t i = 0; i < columns.size(); ++i) {
        const picojson::value& c = columns[i];
        if (!c.is<picojson::array>() || c.get<picojson::array>().size() != 2 || !c.get(0).is<std::string>() ||
            !c.get(1).is<std::string>()) {
            return fail(where + ": column " + std::to_string(i) + " needs [name, type]");
        }
        const std::string& name = c.get(0).get<std::string>();
        const std::string& type = c.get(1).get<std::string>();
        // The insert both records the name and detects a repeat: its second member is false when
        // the name was already in the set. The comparison is case-sensitive.
        if (!SqlGuard::isIdentifier(name) || !seen.insert(name).second) {
            return fail(where + ": column name \"" + name + "\" is not a plain name or is repeated");
        }
        if (!SqlGuard::isColumnType(type)) {
            return fail(where + ": column " + name + " has the type \"" + type +
                        "\", which the game refuses");
        }
        names.push_back(name);
        types.push_back(type);
    }
    if (names.empty()) {
        return fail(where + ": no columns");
    }
    picojson::array table{structure(names), structure(types)};
    const picojson::array& rows = doc.get("rows").get<picojson::array>();
    for (size_t r = 0; r < rows.size(); ++r) {
        // Row numbers in messages start at 1, while the column index in the message for a
        // malformed column starts at 0.
        const std::string row = where + ": row " + std::to_string(r + 1);
        if (!rows[r].is<picojson::array>()) {
            return fail(row + " is not an array");
        }
        const picojson::array& values = rows[r].get<picojson::array>();
        // Has to precede the value loop, which indexes types and names by the position in the row;
        // a longer row would read past their ends.
        if (values.size() != names.size()) {
            return fail(row + " has " + std::to_string(values.size()) + " values for " +
                        std::to_string(names.size()) + " columns");
        }
        picojson::object o;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string reason = misfit(values[i], types[i]);
            if (!reason.empty()) {
                return fail(row + ", column " + names[i] + " (" + types[i] + ") " + reason + ", not " +
                            values[i].serialize());
            }
            // With columns id and name, the row [7, "a"] becomes {"key_0": 7, "key_1": "a"}.
            // Values are copied as they are, with no conversion to the column type.
            o["key_" + std::to_string(i)] = values[i];
        }
        table.push_back(picojson::value(o));
    }
    out = picojson::value(table);
    return true;
}

// A zip whose only entry holds the text with every byte XORed with the scramble byte.
bool writeArchive(const fs::path& path, const std::string& entryName, std::string text,
                  unsigned char scramble) {
    for (char& c : text) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ scramble);
    }
    // libzip doesn't create missing folders, so the parent has to exist before the archive is
    // written.
    fs::create_directories(path.parent_path());
    fs::remove(path);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        return fail(path.string() + ": can't be created");
    }
    // The final argument 1 of zip_source_buffer hands this block to libzip, which releases it with
    // free, so it has to come from malloc and not from new. At least one byte is requested because
    // malloc(0) may return null.
    void* copy = std::malloc(text.size() ? text.size() : 1);
    std::memcpy(copy, text.data(), text.size());
    zip_source_t* source = zip_source_buffer(zip, copy, text.size(), 1);
    // A successful zip_file_add takes over the source. After a failure it still belongs to this
    // function and is freed here, before the archive is discarded.
    if (source == nullptr || zip_file_add(zip, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        zip_discard(zip);
        return fail(path.string() + ": the entry can't be added");
    }
    // libzip does the actual writing on close, so a full disk or a denied path shows up here. A
    // failed close leaves the handle open, and zip_discard releases it without writing.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return fail(path.string() + ": can't be written");
    }
    return true;
}

// Takes the table list from the game's parser, so a table added there is demanded here without a
// change to this tool. The set of files has to match that list exactly: an extra .json file fails
// in the first loop, an absent one in the second.
bool packKind(int kind, const fs::path& content, const fs::path& out, unsigned char scramble) {
    const std::string name = masterTypeName(kind);
    const fs::path dir = content / name;
    ParseCenter parser(static_cast<kMasterType>(kind));
    std::set<std::string> expected;
    for (const auto& table : parser.getTableMap()) {
        expected.insert(table.first);
    }
    picojson::object tables;
    // A missing folder is no error by itself; the tables stay empty and the check below names the
    // first one that is absent.
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string table = entry.path().stem().string();
            // Other files, such as notes beside the tables, are skipped and not packed.
            if (entry.path().extension() != ".json") {
                continue;
            }
            if (expected.count(table) == 0) {
                return fail(entry.path().string() + ": \"" + table + "\" is not a table of " + name);
            }
            // tables[table] creates the entry that packTable fills. The directory order is
            // unspecified, but the object sorts its keys, so it doesn't affect the packed text.
            if (!packTable(entry.path(), tables[table])) {
                return false;
            }
        }
    }
    for (const std::string& table : expected) {
        if (tables.count(table) == 0) {
            return fail((dir / (table + ".json")).string() + " is missing: every table of " + name +
                        " travels in its archive");
        }
    }
    picojson::object root;
    root["gameMaster"] = picojson::value(tables);
    // This one string is both read back and written, so what the parser accepted is what gets
    // packed. The parser sees it before scrambling; the zip and XOR steps are not part of that
    // check.
    const std::string json = picojson::value(root).serialize();
    // Whatever the game would refuse is refused here, before anything is served.
    if (!parser.dataParse(json.data(), static_cast<int>(json.size()))) {
        return fail(name + ": the packed document doesn't read back");
    }
    return writeArchive(out / "prd" / (name + ".json.encrypted.zip"), name + ".json", json, scramble);
}

// Checks only that the two arrays exist, not what they contain. The document is serialized again
// after parsing, so the source file's spacing and key order don't reach the archive.
bool packTovrel(const fs::path& content, const fs::path& out, unsigned char scramble) {
    const fs::path path = content / "tovrel" / "tovrel.json";
    std::string text;
    if (!readFile(path, text)) {
        return false;
    }
    picojson::value doc;
    const std::string err = picojson::parse(doc, text);
    if (!err.empty() || !doc.is<picojson::object>() || !doc.get("apps").is<picojson::array>() ||
        !doc.get("campaigns").is<picojson::array>()) {
        // err is empty when the text parsed but has the wrong shape, and then the message ends
        // after the requirement.
        return fail(path.string() + ": needs an object with the arrays \"apps\" and \"campaigns\" " + err);
    }
    return writeArchive(out / "tovrel" / "prd" / "tovrel.json.encrypted.zip", "tovrel.json", doc.serialize(),
                        scramble);
}

} // namespace

// Exit code 2 means bad options or settings, found before any archive is written; 1 means the
// content was refused or an archive couldn't be written. Work stops at the first failure, and
// archives of earlier kinds stay in the output folder.
int main(int argc, char** argv) {
    std::string settings, content = "content", out = "build/content";
    // Options are read in pairs, and i + 1 < argc keeps argv[i + 1] in range. A last option
    // without a value is passed over here and caught by the parity test below: a lone --out gives
    // argc 2, and 1 % 2 is not 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--settings") {
            settings = argv[i + 1];
        } else if (option == "--content") {
            content = argv[i + 1];
        } else if (option == "--out") {
            out = argv[i + 1];
        } else {
            fail("unknown option " + option);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0) {
        fail("usage: content_packer --settings FILE [--content DIR] [--out DIR]");
        return 2;
    }
    if (!settings.empty() && !BuildSettings::getInstance()->loadFile(settings)) {
        return 2;
    }
    // The default -1 makes an absent setting fail the range test. Zero is refused too, since XOR
    // with 0 would leave the text unchanged. The test runs on the wide value, before the cast to a
    // byte could wrap 256 to 0.
    const long long scramble = BuildSettings::getInstance()->getInt(BuildSettings::kArchiveScrambleByte, -1);
    if (scramble < 1 || scramble > 255) {
        fail("the setting archiveScrambleByte needs a value from 1 to 255");
        return 2;
    }
    const auto byte = static_cast<unsigned char>(scramble);
    for (int kind = 0; kind < kMasterTypeCount; ++kind) {
        if (!packKind(kind, content, out, byte)) {
            return 1;
        }
    }
    if (!packTovrel(content, out, byte)) {
        return 1;
    }
    std::cout << "content_packer: " << kMasterTypeCount << " master archives and the cross-promotion list in "
              << out << "\n";
    return 0;
}
