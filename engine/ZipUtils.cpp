/*
 * Reads the first entry of a zip archive held in memory into a name and a byte string. The buffer
 * becomes a libzip source, the archive is opened read-only on it, and the entry's stated size is
 * checked against the limit before memory is taken for its bytes. Each refusal goes through one
 * helper that empties the result, logs the reason and returns false.
 */
#include "engine/ZipUtils.h"

#include "engine/Log.h"

#include <zip.h>

namespace engine {
namespace {

constexpr const char* kTag = "ZipUtils";

bool fail(ZipUtils::Entry& entry, const char* why) {
    entry = ZipUtils::Entry();
    Log::print(LogPriority::Error, kTag, "can't read zip: %s", why);
    return false;
}

} // namespace

bool ZipUtils::readFirstEntry(const void* data, size_t size, Entry& entry, size_t maxEntrySize) {
    entry = Entry();
    if (!data || size == 0) {
        return fail(entry, "empty body");
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so data must
    // stay valid until the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return fail(entry, "no memory source");
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // A failed open does not take the source over, so it has to be freed here.
        zip_source_free(source);
        zip_error_fini(&error);
        return fail(entry, "not a zip archive");
    }
    zip_error_fini(&error);
    // The archive owns the source from here; discarding it frees both.
    struct Discard {
        zip_t* archive;
        ~Discard() { zip_discard(archive); }
    } discard{archive};

    if (zip_get_num_entries(archive, 0) <= 0) {
        return fail(entry, "no entries");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size field means something only when its valid bit is set.
    if (zip_stat_index(archive, 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return fail(entry, "first entry unreadable");
    }
    if (stat.size > maxEntrySize) {
        return fail(entry, "first entry too large");
    }
    zip_file_t* file = zip_fopen_index(archive, 0, 0);
    if (!file) {
        return fail(entry, "first entry can't be opened");
    }
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    // For an entry stated as 0 bytes nothing is read here, and got matches the stated 0.
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, &bytes[0], bytes.size());
    // One byte more must not come: the stated size is all there is.
    char extra;
    const bool longer = zip_fread(file, &extra, 1) > 0;
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size || longer) {
        return fail(entry, "first entry data is damaged");
    }
    entry.name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
    entry.data = std::move(bytes);
    return true;
}

} // namespace engine
