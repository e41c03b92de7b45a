#include <classreport/sources.h>

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace classreport {

namespace {

namespace fs = std::filesystem;

bool looksLikeZip(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    return file.gcount() == 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 &&
           magic[3] == 4;
}

void addText(Gathered& gathered, const std::string& name, const std::string& text) {
    ReadRecord read = parseRecord(text);
    if (!read.record) {
        gathered.skipped.push_back(name + ": skipped, it " + read.error);
        return;
    }
    gathered.records.push_back({name, std::move(*read.record)});
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

void addZip(Gathered& gathered, const std::string& path) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        gathered.skipped.push_back(path + ": skipped, it is not a ZIP that can be read (" +
                                   zip_error_strerror(&e) + ")");
        zip_error_fini(&e);
        return;
    }
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries < 0 || std::uint64_t(entries) > kMostZipEntries) {
        gathered.skipped.push_back(path + ": refused, it has " + std::to_string(entries) +
                                   " entries, more than " + std::to_string(kMostZipEntries));
        return;
    }
    // What the archive says it unpacks to, before anything is unpacked.
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_SIZE)) {
            declared += st.size;
        }
    }
    if (declared > kMostZipBytes) {
        gathered.skipped.push_back(path + ": refused, it unpacks to " +
                                   std::to_string(declared / (1024 * 1024)) +
                                   " MB, more than 500 MB");
        return;
    }
    std::uint64_t unpacked = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0) continue;
        const std::string entry = st.name ? st.name : "?";
        const std::string name = path + ":" + entry;
        if (!entry.empty() && entry.back() == '/') continue;  // a folder
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMostRecordBytes) {
            gathered.skipped.push_back(name + ": skipped, it is larger than 10 MB");
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> file(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            gathered.skipped.push_back(name + ": skipped, it cannot be unpacked (" +
                                       zip_strerror(archive.get()) + ")");
            continue;
        }
        // Read no more than a record may be, whatever the entry claims.
        std::string text;
        char buffer[64 * 1024];
        bool tooLarge = false;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) {
                text.clear();
                break;
            }
            if (n == 0) break;
            text.append(buffer, std::size_t(n));
            unpacked += std::uint64_t(n);
            if (text.size() > kMostRecordBytes) {
                tooLarge = true;
                break;
            }
            if (unpacked > kMostZipBytes) break;
        }
        if (unpacked > kMostZipBytes) {
            gathered.skipped.push_back(path + ": refused past " + entry +
                                       ", it unpacks to more than 500 MB");
            return;
        }
        if (tooLarge) {
            gathered.skipped.push_back(name + ": skipped, it is larger than 10 MB");
            continue;
        }
        addText(gathered, name, text);
    }
}

void addFile(Gathered& gathered, const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        gathered.skipped.push_back(path.string() + ": skipped, it cannot be read (" + ec.message() +
                                   ")");
        return;
    }
    if (looksLikeZip(path)) {
        addZip(gathered, path.string());
        return;
    }
    if (size > kMostRecordBytes) {
        gathered.skipped.push_back(path.string() + ": skipped, it is larger than 10 MB");
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) {
        gathered.skipped.push_back(path.string() + ": skipped, it cannot be read");
        return;
    }
    addText(gathered, path.string(), text);
}

}  // namespace

Gathered gatherRecords(const std::vector<std::string>& paths) {
    Gathered gathered;
    for (const std::string& p : paths) {
        const fs::path path(p);
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            // A folder's files in name order, so that the report is the same
            // on every machine.
            std::vector<fs::path> files;
            for (auto it = fs::recursive_directory_iterator(
                     path, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_regular_file(ec)) files.push_back(it->path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) addFile(gathered, f);
        } else if (fs::is_regular_file(path, ec)) {
            addFile(gathered, path);
        } else {
            gathered.skipped.push_back(p + ": skipped, no such file or folder");
        }
    }
    return gathered;
}

}  // namespace classreport
