// The catalogue reader of the Windows build gives what GNU gettext gives, for every message
// of every shipped catalogue and every count; and it refuses images that are not whole.
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win_language.h"
#include "platform/windows/catalogue_translation.h"
#include "platform/windows/message_catalogue.h"

namespace {

using platform::windows::MessageCatalogue;

// Reads the shipped .mo files with MessageCatalogue and compares their messages with what dgettext
// and dngettext return for the same files, then feeds the reader damaged images and a small
// hand-built one. CatalogueTest runs once per shipped language: SetUp loads that language's file
// into bytes and points the C library's gettext at the same directory. The last test goes a level
// higher, through useCatalogue, to translate and translatePlural.
constexpr char DOMAIN[] = "zarnelo";

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    std::istringstream words(ZARNELO_LANGUAGES);
    for (std::string word; words >> word;) languages.push_back(word);
    return languages;
}

class CatalogueTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        bytes = fileBytes(std::string(ZARNELO_LOCALE_BUILD_DIR) + "/" + GetParam() + "/LC_MESSAGES/zarnelo.mo");
        ASSERT_FALSE(bytes.empty());
        // GNU gettext in the C library, in the same language, as the reference.
        setenv("LANGUAGE", GetParam().c_str(), 1);
        // gettext ignores LANGUAGE while the locale is plain C, so a locale with another name is
        // set; without it the reference would be the untranslated English.
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        bindtextdomain(DOMAIN, ZARNELO_LOCALE_BUILD_DIR);
        bind_textdomain_codeset(DOMAIN, "UTF-8");
    }
    void TearDown() override {
        unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
    }
    std::vector<unsigned char> bytes;
};

TEST_P(CatalogueTest, EveryMessageAndEveryCountIsWhatGettextGives) {
    const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(bytes.data(), bytes.size());
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->language(), GetParam());
    ASSERT_GT(catalogue->messageCount(), 10u);
    int plurals = 0;
    for (uint32_t i = 0; i < catalogue->messageCount(); ++i) {
        const char* singular = catalogue->originalAt(i);
        ASSERT_NE(singular, nullptr);
        if (*singular == '\0') continue;   // the header
        // A text with a count is stored as the singular, a zero byte and the plural, and its
        // length covers them all: "Card" and "Cards" give 4 + 1 + 5 = 10, more than the 4 of
        // strlen. For a plain text pluralForm points past the end, so it must not be read before
        // withCount is known.
        const char* pluralForm = singular + std::strlen(singular) + 1;
        const bool withCount = catalogue->originalLengthAt(i) > std::strlen(singular);
        if (!withCount) {
            const char* found = catalogue->find(singular);
            // find gives null for a message without a translation, where gettext returns the
            // original itself; the fallback makes the two comparable.
            EXPECT_STREQ(found != nullptr ? found : singular, dgettext(DOMAIN, singular)) << singular;
            continue;
        }
        ++plurals;
        for (unsigned long count : {0ul, 1ul, 2ul, 3ul, 5ul, 10ul, 11ul, 12ul, 21ul, 99ul, 100ul, 101ul, 102ul, 103ul,
                                    111ul, 1000ul, 1000000ul}) {
            const char* found = catalogue->findPlural(singular, count);
            const char* fallback = count == 1 ? singular : pluralForm;
            EXPECT_STREQ(found != nullptr ? found : fallback, dngettext(DOMAIN, singular, pluralForm, count))
                << singular << " for " << count;
        }
    }
    EXPECT_GT(plurals, 0) << "the catalogue has a text with a count";
}

TEST_P(CatalogueTest, AnImageCutShortOrWithAStringOutsideItIsRefused) {
    // Nothing at all, less than the magic number, one byte short of the end of the field at bytes
    // 16 to 19, half the file, and all but its last byte.
    for (size_t cut : {size_t(0), size_t(3), size_t(19), bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(MessageCatalogue::read(bytes.data(), cut)) << "cut at " << cut;
    }
    std::vector<unsigned char> wrongMagic = bytes;
    wrongMagic[0] ^= 0xFF;
    EXPECT_FALSE(MessageCatalogue::read(wrongMagic.data(), wrongMagic.size()));
    // The first translation's offset (word 1 of the translations table) points past the end.
    std::vector<unsigned char> pastTheEnd = bytes;
    // Bytes 16 to 19 of the image hold where the translations table starts, low byte first. Each
    // entry there is a length and then an offset, four bytes each, so + 4 skips the length and the
    // offset becomes 0xFFFFFFFF.
    const uint32_t translations = pastTheEnd[16] | pastTheEnd[17] << 8 | pastTheEnd[18] << 16 | pastTheEnd[19] << 24;
    for (int i = 0; i < 4; ++i) pastTheEnd[translations + 4 + i] = 0xFF;
    EXPECT_FALSE(MessageCatalogue::read(pastTheEnd.data(), pastTheEnd.size()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogueTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A catalogue of one message, "Hello" as "Salut", written in either byte order.
std::vector<unsigned char> tinyCatalogue(bool bigEndian) {
    const std::string header = "Language: xx\n";
    std::vector<unsigned char> out;
    auto word = [&](uint32_t value) {
        // The magic number 0x950412de goes out as 95 04 12 de in big-endian order and as de 12 04
        // 95 in little-endian.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
    };
    // The strings follow the 28-byte file header and two tables of two 8-byte entries each: 28 + 2
    // * 16 = 60. "Hello" is then at 61, the 13-byte header text at 67 and "Salut" at 67 + 13 + 1 =
    // 81. Lengths leave out the closing zero but offsets must count it, so a changed text moves
    // those after it.
    const uint32_t strings = 28 + 2 * 16;
    word(0x950412de);
    word(0);
    word(2);
    word(28);        // originals
    word(28 + 16);   // translations
    word(0);
    word(0);
    word(0);                                  // "" at strings
    word(strings);
    word(5);                                  // "Hello"
    word(strings + 1);
    word(static_cast<uint32_t>(header.size()));   // the header
    word(strings + 7);
    word(5);                                  // "Salut"
    word(strings + 7 + static_cast<uint32_t>(header.size()) + 1);
    for (const std::string& text : {std::string(), std::string("Hello"), header, std::string("Salut")}) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    return out;
}

TEST(TinyCatalogueTest, EitherByteOrderReads) {
    for (bool bigEndian : {false, true}) {
        const std::vector<unsigned char> image = tinyCatalogue(bigEndian);
        const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(image.data(), image.size());
        ASSERT_TRUE(catalogue) << bigEndian;
        EXPECT_STREQ(catalogue->find("Hello"), "Salut");
        EXPECT_EQ(catalogue->find("Goodbye"), nullptr);
        EXPECT_EQ(catalogue->find(""), nullptr) << "the header is no message";
        EXPECT_EQ(catalogue->language(), "xx");
    }
}

TEST(TranslationTest, WithoutACatalogueOrATranslationTheTextIsTheEnglishOne) {
    // The catalogue in use is shared state outside the test, so it is cleared here and again at
    // the end, before the local catalogue goes away.
    platform::windows::useCatalogue(nullptr);
    EXPECT_STREQ(translate("Hello"), "Hello");
    EXPECT_STREQ(translatePlural("Wait %d second", "Wait %d seconds", 1), "Wait %d second");
    for (unsigned long count : {0ul, 2ul, 5ul}) {
        EXPECT_STREQ(translatePlural("Wait %d second", "Wait %d seconds", count), "Wait %d seconds") << count;
    }
    const std::vector<unsigned char> image = tinyCatalogue(false);
    const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(image.data(), image.size());
    ASSERT_TRUE(catalogue);
    platform::windows::useCatalogue(&*catalogue);
    EXPECT_STREQ(translate("Hello"), "Salut");
    EXPECT_STREQ(translate("Goodbye"), "Goodbye");
    // The small catalogue has no entry for this text, so the count still chooses between the
    // English forms.
    EXPECT_STREQ(translatePlural("Wait %d second", "Wait %d seconds", 1), "Wait %d second");
    EXPECT_STREQ(translatePlural("Wait %d second", "Wait %d seconds", 3), "Wait %d seconds");
    platform::windows::useCatalogue(nullptr);
}

}  // namespace
