/*
 * Turns a list of paths into parsed, tallied records plus notes on what was left out. A path goes
 * to addFolder or addFile; a file that starts like a ZIP goes on to addZip, and the text of a lone
 * file or a ZIP entry passes through addText and then keep. One Gatherer serves the whole call, so
 * the byte total, the record count, the tally and the cancelled flag run on across the paths in
 * the order given. A bad file or ZIP adds a note to the skipped list and the work goes on; only
 * cancelling ends it early.
 */
#include <classreport/sources.h>

#include "filereading.h"
#include "recordtally.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace classreport {

namespace {

namespace fs = std::filesystem;

bool looksLikeZip(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One gathering: its bounds across every source, and the tally that knows
// each exercise's shape once it has been made.
class Gatherer {
public:
    explicit Gatherer(const GatherOptions& options) : options_(options) {}

    Gathered take() { return std::move(gathered_); }
    // Once the callback has said yes the answer sticks: it is not asked again, and the flag goes
    // out with the result.
    bool stopped() {
        if (!gathered_.cancelled && options_.cancelled && options_.cancelled()) {
            gathered_.cancelled = true;
        }
        return gathered_.cancelled;
    }

    void addPath(const std::string& path);

private:
    void skip(const std::string& name, const std::string& why) {
        gathered_.skipped.push_back(printable(name) + ": skipped, " + why);
    }
    void addFolder(const fs::path& folder);
    void addFile(const std::string& path);
    void addZip(const std::string& path, std::string bytes);
    // Reads a record's text into `into`; false, with the reason said, when
    // it is none.
    bool addText(std::vector<Source>& into, const std::string& name, std::string_view text);
    // Adds to the running total only when the bytes fit, so a refused amount uses up nothing and a
    // smaller source after it may still be taken.
    bool counted(std::uint64_t bytes) {
        if (total_ + bytes > kMostTotalBytes) return false;
        total_ += bytes;
        return true;
    }
    void keep(std::vector<Source>& sources);

    // Held by reference: the caller's options must outlive the Gatherer.
    const GatherOptions& options_;
    Gathered gathered_;
    RecordTally tally_;
    std::uint64_t total_ = 0;
};

bool Gatherer::addText(std::vector<Source>& into, const std::string& name, std::string_view text) {
    if (looksLikeZip(text)) {
        skip(name, "it is a ZIP inside a ZIP, which is not read: unpack it and give its records");
        return false;
    }
    // The report never shows a prediction: none is kept.
    ReadRecord read = parseRecord(text, ReadOptions{.predictions = false});
    if (!read.record) {
        skip(name, "it " + read.error);
        return false;
    }
    // The tally is handed the list of notes too. While a ZIP is being read that list is the ZIP's
    // own, so notes added here share its fate.
    into.push_back(tally_.tally(name, *read.record, gathered_.skipped));
    return true;
}

// Moves the records in until the report is full; each one over the bound gets its own note.
// Progress is told once per call, not per record.
void Gatherer::keep(std::vector<Source>& sources) {
    for (Source& s : sources) {
        if (gathered_.records.size() >= kMostRecords) {
            gathered_.skipped.push_back(printable(s.name) + ": refused, the report already holds " +
                                        std::to_string(kMostRecords) + " records");
            continue;
        }
        gathered_.records.push_back(std::move(s));
    }
    if (options_.progress) options_.progress(gathered_.records.size());
}

// A ZIP is taken whole or not at all: one past its bounds adds none of its
// records.
void Gatherer::addZip(const std::string& path, std::string bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer ours, and libzip reads from it as entries are unpacked: bytes must
    // outlive archive, which it does as a parameter.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    std::unique_ptr<zip_t, ZipCloser> archive(
        source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    if (!archive) {
        // An opened archive owns its source; after a failed open it is still ours to free.
        if (source) zip_source_free(source);
        skip(path, std::string("it is a damaged ZIP (") + zip_error_strerror(&error) + ")");
        zip_error_fini(&error);
        return;
    }
    zip_error_fini(&error);
    const std::string refused = printable(path) + ": refused, ";
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries < 0 || std::uint64_t(entries) > kMostZipEntries) {
        gathered_.skipped.push_back(refused + "it has " + std::to_string(entries) +
                                    " entries, more than " + std::to_string(kMostZipEntries));
        return;
    }
    // What the archive says it unpacks to, before anything is unpacked.
    std::uint64_t declared = 0;
    // An entry that states no size adds nothing here, so this sum can be too low; the bytes are
    // counted again as they are unpacked.
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_SIZE)) {
            declared += st.size;
        }
    }
    if (declared > kMostZipBytes) {
        gathered_.skipped.push_back(refused + "it unpacks to " + megabytes(declared) +
                                    ", more than " + megabytes(kMostZipBytes));
        return;
    }
    std::vector<Source> found;
    std::vector<std::string> said;
    std::swap(said, gathered_.skipped);  // what this ZIP says waits for its verdict
    std::uint64_t unpacked = 0;
    std::string why;  // set when the whole ZIP is refused
    for (zip_int64_t i = 0; i < entries && why.empty(); ++i) {
        // Cancelling leaves why empty, so the records read up to here are still kept.
        if (stopped()) break;
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0) continue;
        const std::string entry = st.name ? st.name : "?";
        const std::string name = path + ":" + entry;
        if (!entry.empty() && entry.back() == '/') continue;  // a folder
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMostRecordBytes) {
            skip(name, "it is larger than " + megabytes(kMostRecordBytes));
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> file(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            skip(name, std::string("it cannot be unpacked (") + zip_strerror(archive.get()) + ")");
            continue;
        }
        // Read no more than a record may be, whatever the entry claims.
        std::string text;
        char buffer[64 * 1024];
        bool tooLarge = false;
        std::string damaged;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) {
                damaged = zip_file_strerror(file.get());
                break;
            }
            if (n == 0) break;
            // Each chunk counts, also when its entry turns out damaged or too large. Passing
            // either of the next two bounds sets why and refuses the whole ZIP, whereas damaged
            // and tooLarge cost just the one entry.
            unpacked += std::uint64_t(n);
            if (unpacked > kMostZipBytes) {
                why = "it unpacks to more than " + megabytes(kMostZipBytes);
                break;
            }
            if (!counted(std::uint64_t(n))) {
                why = "the sources together unpack to more than " + megabytes(kMostTotalBytes);
                break;
            }
            // Checked before appending, so text never grows past a record's bound; exactly the
            // bound is accepted.
            if (text.size() + std::size_t(n) > kMostRecordBytes) {
                tooLarge = true;
                break;
            }
            text.append(buffer, std::size_t(n));
        }
        if (!why.empty()) break;
        if (!damaged.empty()) {
            skip(name, "it is damaged in the ZIP (" + damaged + ")");
        } else if (tooLarge) {
            skip(name, "it is larger than " + megabytes(kMostRecordBytes));
        } else {
            addText(found, name, text);
        }
    }
    // Puts the earlier notes back before the verdict. A refused ZIP then adds its one line and
    // said is dropped; an accepted one has its notes appended after the earlier ones.
    std::swap(said, gathered_.skipped);
    if (!why.empty()) {
        gathered_.skipped.push_back(refused + why + ": none of its records is read");
        return;
    }
    gathered_.skipped.insert(gathered_.skipped.end(), said.begin(), said.end());
    keep(found);
}

void Gatherer::addFile(const std::string& path) {
    if (stopped()) return;
    std::string bytes;
    bool tooLarge = false;
    // Read up to a ZIP's bound; a record is held to its own below.
    const std::string why = readFile(path, kMostZipFileBytes, bytes, tooLarge);
    if (!why.empty()) {
        skip(path, why);
        return;
    }
    if (tooLarge) {
        skip(path, "it is larger than " + megabytes(kMostZipFileBytes));
        return;
    }
    if (!counted(bytes.size())) {
        gathered_.skipped.push_back(printable(path) + ": refused, the sources together are " +
                                    "more than " + megabytes(kMostTotalBytes));
        return;
    }
    // The kind is settled before a record's bound is applied, as that bound is not meant for ZIPs.
    // The packed bytes are already in the total, and the unpacked ones come on top.
    if (looksLikeZip(bytes)) {
        addZip(path, std::move(bytes));
        return;
    }
    if (bytes.size() > kMostRecordBytes) {
        skip(path, "it is larger than " + megabytes(kMostRecordBytes));
        return;
    }
    std::vector<Source> found;
    if (addText(found, path, bytes)) keep(found);
}

// A folder's files with its sub-folders', in name order, so that the report
// is the same on every machine. Links to folders are not followed (no
// loops); links to files are read as those files.
void Gatherer::addFolder(const fs::path& top) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders{top};
    // A stack of folders in place of recursion. The order of the walk does not matter, as the
    // files are sorted at the end.
    while (!folders.empty() && !stopped()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            skip(folder.string(), "it is a folder that cannot be opened (" + ec.message() + ")");
            continue;
        }
        // A failed step sets ec and ends the loop; the files found before it are still read.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code status;
            // symlink_status looks at the link itself, so a linked folder lands in files and is
            // not walked.
            if (it->symlink_status(status).type() == fs::file_type::directory) {
                folders.push_back(it->path());
            } else {
                files.push_back(it->path());
            }
        }
        if (ec)
            skip(folder.string(),
                 "it is a folder that cannot be read to its end (" + ec.message() + ")");
    }
    // Paths compare part by part: a/z comes before a-b/c, though as plain text '-' sorts before
    // '/'.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) addFile(f.string());
}

// stat follows links, so a link to a folder is walked when it is named directly. A path that stat
// fails on goes to addFile, where readFile gets to say why.
void Gatherer::addPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        addFolder(path);
    } else {
        addFile(path);
    }
}

}  // namespace

Gathered gatherRecords(const std::vector<std::string>& paths, const GatherOptions& options) {
    Gatherer gatherer(options);
    for (const std::string& path : paths) {
        if (gatherer.stopped()) break;
        gatherer.addPath(path);
    }
    return gatherer.take();
}

}  // namespace classreport
