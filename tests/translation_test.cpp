// Tests of the message catalogue as outside data: a damaged catalogue is never read (English
// instead, said once), and a translated format is used only if it asks for the English one's arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"
#include "tests/support/language_scope.h"
#include "tests/support/trace_capture.h"

namespace {

namespace fs = std::filesystem;

const char* const HEADER =
    "Content-Type: text/plain; charset=UTF-8\nLanguage: fr\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

void putWord(std::string& bytes, size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
}

// A GNU message catalogue (.mo) as msgfmt writes one, little-endian, without a hash table:
// the header, the originals' table, the translations' table, then the strings. The entries
// must come sorted by their original; a plural's original and translation hold their forms
// apart with NULs.
std::string catalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
    const size_t count = entries.size();
    std::string bytes(28 + 16 * count, '\0');
    putWord(bytes, 0, 0x950412de);
    putWord(bytes, 8, static_cast<uint32_t>(count));
    putWord(bytes, 12, 28);
    putWord(bytes, 16, static_cast<uint32_t>(28 + 8 * count));
    for (int table = 0; table < 2; ++table) {
        for (size_t i = 0; i < count; ++i) {
            const std::string& text = table == 0 ? entries[i].first : entries[i].second;
            const size_t entry = 28 + 8 * count * table + 8 * i;
            putWord(bytes, entry, static_cast<uint32_t>(text.size()));
            putWord(bytes, entry + 4, static_cast<uint32_t>(bytes.size()));
            bytes += text;
            bytes += '\0';
        }
    }
    return bytes;
}

using namespace std::string_literals;

const std::vector<std::pair<std::string, std::string>> FRENCH = {
    {"", HEADER},
    {"(%1$s %2$d, %3$d)", "(%2$d. %1$s %3$d)"},   // the arguments in another order: fine
    {"Match the cards!", "Retrouvez les paires !"},
    {"Name: %s, %d of %d", "%1$s"},   // only the first argument: fine
    {"Pairs: %d of %d", "%2$d paires"},   // the second without the first: not
    {"Remember where each card is! (Wait %d second)\0Remember where each card is! (Wait %d seconds)"s,
     "Souvenez-vous ! (une seconde)\0Souvenez-vous ! (%s secondes)"s},
    {"Score: %d/%d", "Points : %s/%n"},
    {"Version %s", "Version %d"},
    {"Website address: %s", "Site : %s"},
};

// A folder of catalogues of the test's own: <folder>/fr/LC_MESSAGES/zarnelo.mo.
class CatalogueFolder {
public:
    CatalogueFolder() {
        char name[] = "/tmp/zarnelo-catalogues-XXXXXX";
        folder = mkdtemp(name);
        fs::create_directories(file().parent_path());
    }
    ~CatalogueFolder() { fs::remove_all(folder); }
    fs::path file() const { return fs::path(folder) / "fr" / "LC_MESSAGES" / "zarnelo.mo"; }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    std::string path() const { return folder; }

private:
    std::string folder;
};

TEST(TranslationTest, ATranslatedFormatIsUsedOnlyWhenItTakesTheEnglishArguments) {
    CatalogueFolder catalogues;
    catalogues.write(catalogue(FRENCH));
    TraceCapture trace;
    LanguageScope french("fr", catalogues.path());
    EXPECT_STREQ(translate("Match the cards!"), "Retrouvez les paires !");
    EXPECT_STREQ(translate("Website address: %s"), "Site : %s");
    EXPECT_STREQ(translate("(%1$s %2$d, %3$d)"), "(%2$d. %1$s %3$d)");
    EXPECT_STREQ(translate("Score: %d/%d"), "Score: %d/%d") << "%s and %n for two numbers";
    EXPECT_STREQ(translate("Version %s"), "Version %s") << "a number for a text";
    EXPECT_STREQ(translate("Name: %s, %d of %d"), "%1$s");
    EXPECT_STREQ(translate("Pairs: %d of %d"), "Pairs: %d of %d");
    const char* singular = "Remember where each card is! (Wait %d second)";
    const char* plural = "Remember where each card is! (Wait %d seconds)";
    EXPECT_STREQ(translatePlural(singular, plural, 1), "Souvenez-vous ! (une seconde)") << "the number left out";
    EXPECT_STREQ(translatePlural(singular, plural, 6), plural) << "a text for the number";
    char filled[64];
    std::snprintf(filled, sizeof filled, translate("Score: %d/%d"), 3, 4);
    EXPECT_STREQ(filled, "Score: 3/4");
    EXPECT_NE(trace.text().find("translation: \"Points : %s/%n\" does not take the arguments of \"Score: %d/%d\""),
              std::string::npos)
        << trace.text();
}

// What a damaged catalogue would make the C library's lookup read out of bounds (or write, as
// a format): the catalogue is never read, the texts are in English, and that is said once.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* reason;
};

class DamagedCatalogueTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCatalogueTest, IsNotReadAndTheTextsAreInEnglish) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CatalogueFolder catalogues;
    std::string bytes = catalogue(FRENCH);
    GetParam().apply(bytes);
    catalogues.write(bytes);
    // In a child process (which makes a folder of its own): a fault in the C library would end it.
    EXPECT_EXIT(
        {
            LanguageScope french("fr", catalogues.path());
            _exit(std::string(translate("Match the cards!")) == "Match the cards!" ? 0 : 3);
        },
        testing::ExitedWithCode(0),
        std::string("zarnelo: cannot use the catalogue [^ ]*/fr/LC_MESSAGES/zarnelo.mo: ") + GetParam().reason +
            "; the texts are in English\n");
}

constexpr size_t TRANSLATIONS_TABLE = 16;
const size_t FIRST_TRANSLATION = 28 + 8 * FRENCH.size();   // the translations' table, after the originals'

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCatalogueTest,
    testing::Values(
        Damage{"CutShort", [](std::string& b) { b.resize(20); }, "shorter than a catalogue's header"},
        Damage{"NoMagic", [](std::string& b) { b[0] = 'X'; }, "not a message catalogue \\(no magic number\\)"},
        Damage{"TableOutside", [](std::string& b) { putWord(b, TRANSLATIONS_TABLE, 0x7ffffff0); },
               "its string tables lie outside the file"},
        Damage{"OtherByteOrder", [](std::string& b) { std::swap(b[0], b[3]), std::swap(b[1], b[2]); },
               "its string tables lie outside the file"},
        Damage{"StringOutside", [](std::string& b) { putWord(b, FIRST_TRANSLATION + 8 * 2, 0x40000000); },
               "a string lies outside the file or has no end"},
        Damage{"StringWithoutEnd", [](std::string& b) { putWord(b, FIRST_TRANSLATION + 8 * 2, 23); },
               "a string lies outside the file or has no end"},
        Damage{"HashOutside",
               [](std::string& b) {
                   putWord(b, 20, 3);
                   putWord(b, 24, static_cast<uint32_t>(b.size()));
               },
               "its hash table is damaged"},
        Damage{"HashEntryPastTheStrings",
               [](std::string& b) {
                   const size_t at = b.size();
                   b += std::string(12, '\0');
                   putWord(b, at + 4, 99);
                   putWord(b, 20, 3);
                   putWord(b, 24, static_cast<uint32_t>(at));
               },
               "its hash table is damaged"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
