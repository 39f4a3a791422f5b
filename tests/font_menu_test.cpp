// The font menu and font list over a fixed family list: the popup's place, its items, the chosen face.
#include <gtest/gtest.h>

#include "platform/user/menu_model.h"
#include "settings/font_list.h"
#include "settings/font_menu.h"
#include "tests/app_fixture.h"

namespace {

// Reports a given list of families; draws and measures nothing.
class FixedFamilies : public platform::TextEngine {
public:
    void drawText(const platform::PixelSurface&, const RECT&, const LOGFONTA&, const std::u16string&, const RECT&, UINT,
                  COLORREF, bool, COLORREF) override {}
    bool measureText(const LOGFONTA&, const std::u16string&, SIZE*) override { return false; }
    // Records each request before answering, so a test can check both how often the families were
    // asked for and with which character set.
    std::vector<std::string> fontFamilies(int charSet) override {
        askedCharSets.push_back(charSet);
        return families;
    }
    std::vector<std::string> families;
    std::vector<int> askedCharSets;
};

// A LOGFONTA face name has room for 32 bytes with the terminator, so 31 characters is the longest
// that fits. The longer name adds 9 more and shares its first 31, so cutting it yields exactly
// this one.
const std::string FACE_31 = "Abcdefghij Klmnopqrst Uvwxyz 31";   // 31 characters
const std::string FACE_40 = FACE_31 + " and more";

class FontMenuTest : public RecordingWindowTest {
protected:
    void SetUp() override {
        RecordingWindowTest::SetUp();
        platform::setTextEngine(&engine);
        // The base SetUp has to come first, since it provides the menu that is handed over here.
        setFontMenuMain(menu);
    }
    void TearDown() override {
        // The platform was given the address of a member of this fixture, so the base's engine
        // goes back in before the fixture and that member are destroyed.
        platform::setTextEngine(textEngine.get());
        RecordingWindowTest::TearDown();
    }
    void build(std::vector<std::string> families) {
        // The list must be in place before the menu is built, because building is what asks the
        // engine for it.
        engine.families = std::move(families);
        buildFontMenu(window);
    }
    std::vector<std::string> itemTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < platform::menuItemCount(getFontPopup()); ++i) {
            texts.push_back(platform::menuItemAt(getFontPopup(), i).text);
        }
        return texts;
    }
    std::vector<UINT> checkedFonts() const {
        // With three fonts the range is 9070 to 9072. With none, the last id falls one below the
        // first and the range is empty.
        return checkedIn(menu, CMD_FONT_FIRST, CMD_FONT_FIRST + getFontCount() - 1);
    }
    // The null check keeps std::string from being built from a null pointer. Asking is not a pure
    // read: with no choice made yet, the call can settle on the first face, as the last test
    // shows.
    static std::string chosen() { return FontList::chosenFace() ? FontList::chosenFace() : "(null)"; }

    FixedFamilies engine;
};

TEST_F(FontMenuTest, ThePopupGoesBeforeAboutWithOneItemPerFamily) {
    build({"Amiri", "Times New Roman", "Noto Naskh Arabic"});
    // One entry means the families were requested once for the whole build.
    EXPECT_EQ(engine.askedCharSets, std::vector<int>{178});
    ASSERT_EQ(platform::menuItemCount(menu), 7);
    const platform::MenuItemView font = platform::menuItemAt(menu, 5);
    EXPECT_EQ(font.text, "F&ont");
    EXPECT_EQ(font.popup, getFontPopup());
    EXPECT_EQ(font.id, 0u);
    EXPECT_EQ(platform::menuItemAt(menu, 4).text, "&Study Time");
    EXPECT_EQ(platform::menuItemAt(menu, 6).text, "&About");
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Amiri", "Times New Roman", "Noto Naskh Arabic"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::menuItemAt(getFontPopup(), i).id, 9070u + i);
    EXPECT_EQ(getFontCount(), 3);
}

TEST_F(FontMenuTest, TheStartUpChoice) {
    // The chosen face and the check marks are listed apart because they can differ: a fallback to
    // the first family chooses a face but marks no item, while a name reported twice marks both of
    // its items.
    const struct {
        const char* name;
        std::vector<std::string> families;
        std::string chosen;
        std::vector<UINT> checked;
    } cases[] = {
        {"Times New Roman present", {"Amiri", "Times New Roman", "Noto"}, "Times New Roman", {9071}},
        {"absent: the first family", {"Amiri", "Noto", "Scheherazade"}, "Amiri", {}},
        {"a different case is another face", {"times new roman", "Amiri"}, "times new roman", {}},
        {"reported twice", {"Times New Roman", "Times New Roman"}, "Times New Roman", {9070, 9071}},
        {"no Arabic font", {}, "(null)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu bar and font menu, as at each start of the program.
        resetFontMenuForTests();
        // The previous case already inserted a popup into its menu bar, so each case loads the bar
        // again from the resource.
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        setFontMenuMain(menu);
        build(c.families);
        EXPECT_EQ(chosen(), c.chosen);
        EXPECT_EQ(checkedFonts(), c.checked);
        EXPECT_EQ(platform::menuItemCount(getFontPopup()), static_cast<int>(c.families.size()));
    }
}

TEST_F(FontMenuTest, EnumerationTraceLines) {
    build({"Amiri", "Times New Roman"});
    // One comparison is traced per family, in list order, and the check-mark line follows only the
    // one that matches.
    EXPECT_EQ(traceCapture.text(),
              "Comparing Amiri to Times New Roman \n"
              "Comparing Times New Roman to Times New Roman \nChecking a menu item\n");
}

TEST_F(FontMenuTest, FaceNamesKeepAtMost31Characters) {
    build({FACE_31, FACE_40});
    // Both names are equal once cut, yet the list keeps two entries; duplicates are not merged.
    ASSERT_EQ(FontList::faceCount(), 2);
    EXPECT_EQ(std::string(FontList::faceAt(0)), FACE_31);
    EXPECT_EQ(std::string(FontList::faceAt(1)), FACE_40.substr(0, 31));
    EXPECT_EQ(chosen(), FACE_31);

    // The limit is checked on each way in: through the menu build above, through a direct choice
    // here, and through a direct add below.
    FontList::setChosenFace(FACE_40.c_str());
    EXPECT_EQ(chosen(), FACE_40.substr(0, 31));
    FontList::addFace(FACE_40.c_str());
    EXPECT_EQ(std::string(FontList::faceAt(2)), FACE_40.substr(0, 31));
}

TEST_F(FontMenuTest, SelectingAnItemMarksItAloneAndChoosesItsFace) {
    build({"Amiri", "Times New Roman", "100% Naskh %s%n"});
    // Drops the comparison lines traced by the build, so the text below comes from the selection
    // alone.
    traceCapture.clear();
    onFontSelect(9072, getFontCount());
    EXPECT_EQ(checkedFonts(), std::vector<UINT>{9072});
    EXPECT_EQ(chosen(), "100% Naskh %s%n");
    EXPECT_EQ(traceCapture.text(), "100% Naskh %s%n\n");   // the name is text, never a format

    // Going back to the first item shows that the mark on 9072 is taken away and not just joined
    // by another.
    onFontSelect(9070, getFontCount());
    EXPECT_EQ(checkedFonts(), std::vector<UINT>{9070});
    EXPECT_EQ(chosen(), "Amiri");
}

TEST_F(FontMenuTest, AnItemWithoutTextKeepsTheChosenFace) {
    build({"Amiri", "Times New Roman"});
    traceCapture.clear();
    // Two families give the ids 9070 and 9071, so 9075 lies beyond the popup's last item.
    onFontSelect(9075, getFontCount());   // no such item: its text cannot be read
    EXPECT_EQ(traceCapture.text(), "Getting menu info failed the first time");
    EXPECT_EQ(chosen(), "Times New Roman");
}

// Without a choice made, the list answers by its own rule.
TEST_F(FontMenuTest, ChosenFaceFallsBackOnTheList) {
    // Nothing was built in this test, so the list is still empty and there is no face to fall back
    // on.
    EXPECT_EQ(chosen(), "(null)");

    FontList::addFace("Amiri");
    FontList::addFace("Noto");
    EXPECT_EQ(chosen(), "Amiri");           // the first face, which now stays chosen
    FontList::addFace("Times New Roman");
    EXPECT_EQ(chosen(), "Amiri");

    // Clearing also forgets the settled choice. This time both faces are added before anyone asks,
    // so the default name wins although Amiri comes first.
    FontList::clear();
    FontList::addFace("Amiri");
    FontList::addFace("Times New Roman");
    EXPECT_EQ(chosen(), "Times New Roman");  // the default name
}

}  // namespace
