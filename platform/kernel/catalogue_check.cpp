// Checks a message catalogue's structure before the C library's gettext may read it (catalogue_check.h).
#include "platform/kernel/catalogue_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t MO_MAGIC = 0x950412de;
constexpr size_t HEADER_SIZE = 28;              // magic, revision, count, two tables, hash size and offset
constexpr size_t MAX_CATALOGUE_SIZE = 16 << 20; // far beyond any catalogue of the program's texts

// Works on its own copy of the file's bytes. The order of the tests in check matters: wordAt tests
// no bounds itself, so the header's length is settled before its fields are read, and each table's
// extent before its entries are.
class Catalogue {
public:
    explicit Catalogue(std::string bytes) : bytes(std::move(bytes)) {}

    bool check(std::string* reason) {
        if (bytes.size() < HEADER_SIZE) return fail(reason, "shorter than a catalogue's header");
        const uint32_t magic = wordAt(0);
        if (magic != MO_MAGIC) {
            // The same four bytes are read again in the other order: DE 12 04 95 matches at the
            // first try, 95 04 12 DE only now. The flag stays set, so wordAt reads all later
            // fields in that order too.
            swapped = true;
            if (wordAt(0) != MO_MAGIC) return fail(reason, "not a message catalogue (no magic number)");
        }
        if (wordAt(4) != 0) return fail(reason, "a revision this program does not read");
        // Held in 64 bits so that the sums of offsets below cannot wrap: in 32 bits a count of
        // 0x20000000 times 8 would be 0 and pass as a table that fits.
        const uint64_t count = wordAt(8);
        if (!tableFits(wordAt(12), count) || !tableFits(wordAt(16), count)) {
            return fail(reason, "its string tables lie outside the file");
        }
        for (uint64_t i = 0; i < count; ++i) {
            if (!stringFits(wordAt(12) + 8 * i) || !stringFits(wordAt(16) + 8 * i)) {
                return fail(reason, "a string lies outside the file or has no end");
            }
        }
        const uint64_t hashSize = wordAt(20);
        const uint64_t hashOffset = wordAt(24);
        if (hashSize == 0) return true;
        // gettext's second hash is taken modulo the size less 2, which needs a size of at least 3.
        if (hashSize < 3 || hashOffset + 4 * hashSize > bytes.size()) return fail(reason, "its hash table is damaged");
        for (uint64_t i = 0; i < hashSize; ++i) {
            // A slot holds 0 when empty, else a string's number counted from 1, so count itself is
            // still valid: with 5 strings, 0 to 5 pass and 6 does not.
            if (wordAt(static_cast<size_t>(hashOffset + 4 * i)) > count) return fail(reason, "its hash table is damaged");
        }
        return true;
    }

private:
    static bool fail(std::string* reason, const char* why) {
        *reason = why;
        return false;
    }
    uint32_t wordAt(size_t at) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        if (swapped) return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    bool tableFits(uint64_t offset, uint64_t count) const { return offset + 8 * count <= bytes.size(); }
    // A table entry: the string's length, then its offset; the string ends in a NUL.
    bool stringFits(uint64_t entry) const {
        const uint64_t length = wordAt(static_cast<size_t>(entry));
        const uint64_t offset = wordAt(static_cast<size_t>(entry + 4));
        // Strictly less, since the NUL sits at offset + length and must be in the file as well: in
        // 100 bytes, offset 90 with length 9 puts it on the last byte, and length 10 is refused.
        return offset + length < bytes.size() && bytes[static_cast<size_t>(offset + length)] == '\0';
    }

    std::string bytes;
    bool swapped = false;
};

// As gettext spells a codeset in a locale's name when it looks for a catalogue: letters and
// digits only, in lower case, "iso" before one of digits alone.
std::string normalisedCodeset(const std::string& codeset) {
    std::string normal;
    bool onlyDigits = true;
    for (char c : codeset) {
        if (!std::isalnum(static_cast<unsigned char>(c))) continue;
        onlyDigits = onlyDigits && std::isdigit(static_cast<unsigned char>(c));
        normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "UTF-8" becomes "utf8", while "8859-1" becomes "88591" and so "iso88591".
    return onlyDigits ? "iso" + normal : normal;
}

// language[_territory][.codeset][@modifier] and its shorter forms, the longest first.
std::vector<std::string> formsOf(const std::string& name) {
    // Each part keeps its separator, so a form is plain concatenation: fr_FR.UTF-8@euro splits
    // into "fr", "_FR", ".UTF-8" and "@euro". A part that is absent is empty.
    const size_t at = name.find('@');
    const std::string modifier = at == std::string::npos ? "" : name.substr(at);
    const std::string rest = name.substr(0, at);
    const size_t dot = rest.find('.');
    const std::string codeset = dot == std::string::npos ? "" : rest.substr(dot);
    const std::string languageAndTerritory = rest.substr(0, dot);
    const size_t underscore = languageAndTerritory.find('_');
    const std::string territory = underscore == std::string::npos ? "" : languageAndTerritory.substr(underscore);
    const std::string language = languageAndTerritory.substr(0, underscore);
    const std::string normal = codeset.empty() ? "" : "." + normalisedCodeset(codeset.substr(1));
    std::vector<std::string> forms;
    // The innermost part is dropped first: the codeset as written, then normalised, then none;
    // after that the territory goes, and the modifier last.
    for (const std::string& m : {modifier, std::string()}) {
        for (const std::string& t : {territory, std::string()}) {
            for (const std::string& c : {codeset, normal, std::string()}) {
                const std::string form = language + t + c + m;
                bool known = false;
                // Empty parts make combinations coincide: for plain "fr" all twelve are "fr", and
                // one is kept. A name without a language yields no form.
                for (const std::string& f : forms) known = known || f == form;
                if (!known && !language.empty()) forms.push_back(form);
            }
        }
    }
    return forms;
}

}  // namespace

bool catalogueIsWhole(const std::string& path, std::string* reason) {
    // With O_NONBLOCK, opening a FIFO does not wait for a writer; the regular file test below then
    // turns it down.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;   // gettext finds nothing there either
        *reason = std::strerror(errno);
        return false;
    }
    struct stat info{};
    std::string bytes;
    // The size is tested before the buffer is allocated from it, and fstat asks about the very
    // file that is open, not whatever the path names by now.
    bool readWhole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= MAX_CATALOGUE_SIZE;
    if (readWhole) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        // read may deliver less than asked, so it is repeated. An end of file before the expected
        // size leaves done short, and the file is refused.
        while (done < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        readWhole = done == bytes.size();
    }
    close(fd);
    if (!readWhole) {
        *reason = "not a regular file that can be read whole";
        return false;
    }
    return Catalogue(std::move(bytes)).check(reason);
}

std::vector<std::string> catalogueCandidates(const std::string& folder, const std::string& domain,
                                             const std::string& languageList, const std::string& locale) {
    std::vector<std::string> names;
    // In the C locale gettext translates nothing; otherwise LANGUAGE, when set, comes first.
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (size_t start = 0; start <= languageList.size();) {
        // Without a further colon, end is the list's size, and the next start lies past it, which
        // ends the loop. Empty entries, as in "ar::fr", are skipped.
        const size_t end = std::min(languageList.find(':', start), languageList.size());
        if (end > start) names.push_back(languageList.substr(start, end - start));
        start = end + 1;
    }
    // A list of nothing but colons counts as unset.
    if (names.empty()) names.push_back(locale);
    std::vector<std::string> files;
    for (const std::string& name : names) {
        for (const std::string& form : formsOf(name)) files.push_back(folder + "/" + form + "/LC_MESSAGES/" + domain + ".mo");
    }
    return files;
}

}  // namespace platform
