// Zarnelo in English and in every language it ships: each banner, title, score, menu item and
// box text goes through the catalogue, fits where the English fits at 784 x 542 and has a
// glyph for every letter; Arabic and Urdu run right to left, the board keeps its layout.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest/QTest>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include "board/alphabet_explorer.h"
#include "board/open_table.h"
#include "board/table.h"
#include "common/numbers.h"
#include "platform/kernel/translation.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_font_mapper.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_script_fonts.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "tests/game_window_fixture.h"
#include "tests/support/board_fixture.h"
#include "tests/support/glyph_check.h"
#include "tests/support/language_scope.h"

namespace {

constexpr int CLIENT_WIDTH = 784;
constexpr UINT BANNER_FORMAT = DT_CENTER | DT_INTERNAL;
constexpr UINT DT_NOCLIP_FORMAT = 0x0100;
constexpr uint32_t WHITE_PIXEL = 0x00FFFFFF;

// English (no catalogue) first, then every shipped language.
std::vector<std::string> everyLanguage() {
    std::vector<std::string> all{""};
    for (const std::string& language : shippedLanguages()) all.push_back(language);
    return all;
}

std::string rowName(const testing::TestParamInfo<std::string>& info) {
    return info.param.empty() ? "English" : info.param;
}

bool runsRightToLeft(const std::string& language) { return language == "ar" || language == "ur"; }

// A label as drawn: the "&" marks gone ("&&" is a drawn "&").
QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The letter after the single "&" of a label, lower-cased; empty when there is none.
QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

bool bracketed(const QString& text) { return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')); }

// A banner as the game drew it: its text, font and rectangle.
struct Banner {
    std::u16string text;
    LOGFONTA font;
    RECT rect;
    bool bottomBox;   // the black box at the bottom, sized by its text
};

// A board fixture in the language of the row.
class LanguageTest : public BoardTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        const std::string folder = GetParam() == PSEUDO_LANGUAGE ? pseudoCatalogueFolder() : builtCatalogueFolder();
        language = std::make_unique<LanguageScope>(GetParam(), folder);
    }
    void TearDown() override {
        language.reset();
        BoardTest::TearDown();
    }

    // Plays through every phase that shows a banner, as a person would meet them, and
    // returns the banners drawn: placing and the study line for each study time, the turned
    // cards, a miss and its score, a pair and its praise, the rating and score of the end,
    // the open game, the explorer's four titles and 28 names, and the three ratings.
    std::vector<Banner> showEveryBanner() {
        SpyTextEngine spy(textEngine.get());
        platform::setTextEngine(&spy);
        for (int studyTime = STUDY_TIME_FIRST; studyTime <= STUDY_TIME_LAST; ++studyTime) {
            chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, studyTime);
            deal<Table>();
            runPlacing();
        }
        runStudy();
        clickCard(0);
        clickCard(1);                 // a miss: the score
        clickCard(0);
        clickCard(partnerOf(0));      // a pair: "Good work" and the score
        clickCard(1);
        clickCard(partnerOf(1));      // the last pair: the rating and the score
        deal<OpenTable>();
        auto* explorer = deal<AlphabetExplorer>();
        for (LetterForm form = LETTER_FORM_FIRST; form <= LETTER_FORM_LAST; ++form) explorer->applyLetterForm(form);
        for (int index = 0; index < 28; ++index) explorer->pickCard(index);
        deleteBoard();
        const RECT client{0, 0, CLIENT_WIDTH, 542};
        for (const auto& [correct, tries] : {std::pair{5, 5}, {8, 10}, {4, 10}, {0, 0}}) {
            resetScore();
            for (int i = 0; i < tries; ++i) (i < correct) ? countMatch() : countMismatch();
            drawGameOverRating(getBackBufferDC(), client, true);
        }
        resetScore();
        platform::setTextEngine(textEngine.get());

        std::vector<Banner> banners;
        for (const SpyTextEngine::DrawCall& call : spy.calls) {
            if (call.format != BANNER_FORMAT || call.font.lfCharSet != ANSI_CHARSET) continue;   // a card's letter
            banners.push_back({call.text, call.font, call.rect, call.textColour == WHITE});
        }
        return banners;
    }

    static constexpr COLORREF WHITE = RGB(255, 255, 255);
    std::unique_ptr<LanguageScope> language;
};

// The program's main window in the real Qt host, with its menu bar as start-up builds it (the
// Font menu inserted), at the default size; the test doubles' host again when it goes.
class QtMenuWindow {
public:
    QtMenuWindow(platform::WindowHost* testHost, const char* windowClass) : testHost(testHost) {
        platform::setWindowHost(&qtHost);
        HMENU bar = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(MAIN_MENU_ID));
        window = CreateWindowExA(0, windowClass, "Zarnelo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, bar, GetModuleHandleA(nullptr), nullptr);
        resetFontMenuForTests();
        setFontMenuMain(bar);
        buildFontMenu(window);
        ShowWindow(window, SW_SHOWDEFAULT);
        QCoreApplication::processEvents();
    }
    ~QtMenuWindow() {
        DestroyWindow(window);
        resetFontMenuForTests();
        platform::setWindowHost(testHost);
    }
    platform::qt::QtMainWindow* qtWindow() const { return qtHost.windowFor(window); }

private:
    platform::WindowHost* testHost;
    platform::qt::QtWindowHost qtHost;
    HWND window = nullptr;
};

// The box of every pixel that text leaves when drawn without clipping into a rectangle of
// the given size at (MARGIN, MARGIN) of a white canvas large enough for any overflow.
struct Ink {
    static constexpr int MARGIN = 200;
    int left, top, right, bottom;   // right and bottom exclusive; right <= left: no ink
};

Ink inkOf(platform::TextEngine& engine, const Banner& banner) {
    const int width = banner.rect.right - banner.rect.left;
    const int height = banner.rect.bottom - banner.rect.top;
    const int canvasWidth = width + 2 * Ink::MARGIN;
    const int canvasHeight = height + 2 * Ink::MARGIN;
    std::vector<uint32_t> pixels(static_cast<size_t>(canvasWidth) * canvasHeight, WHITE_PIXEL);
    const platform::PixelSurface surface{pixels.data(), canvasWidth, canvasHeight, canvasWidth};
    const RECT all{0, 0, canvasWidth, canvasHeight};
    const RECT place{Ink::MARGIN, Ink::MARGIN, Ink::MARGIN + width, Ink::MARGIN + height};
    engine.drawText(surface, all, banner.font, banner.text, place, BANNER_FORMAT | DT_NOCLIP_FORMAT, RGB(0, 0, 0), false,
                    RGB(255, 255, 255));
    Ink ink{canvasWidth, canvasHeight, 0, 0};
    for (int y = 0; y < canvasHeight; ++y) {
        for (int x = 0; x < canvasWidth; ++x) {
            if (pixels[static_cast<size_t>(y) * canvasWidth + x] == WHITE_PIXEL) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

TEST_P(LanguageTest, EveryBannerFitsItsBandWithAGlyphForEveryLetter) {
    const std::vector<Banner> banners = showEveryBanner();
    std::set<std::u16string> texts;
    platform::qt::QtFontMapper fonts;
    for (const Banner& banner : banners) {
        const QString text = QString::fromStdU16String(banner.text);
        SCOPED_TRACE(text.toStdString());
        texts.insert(banner.text);
        // Drawn unclipped, the text stays inside the band (or its box) it is clipped to.
        const Ink ink = inkOf(*textEngine, banner);
        const int width = banner.rect.right - banner.rect.left;
        const int height = banner.rect.bottom - banner.rect.top;
        ASSERT_GT(ink.right, ink.left) << "nothing drawn";
        EXPECT_GE(ink.left, Ink::MARGIN);
        EXPECT_LE(ink.right, Ink::MARGIN + width);
        EXPECT_GE(ink.top, Ink::MARGIN);
        EXPECT_LE(ink.bottom, Ink::MARGIN + height);
        if (banner.bottomBox) {
            EXPECT_GE(banner.rect.left, 0);   // the box around the name fits the window
            EXPECT_LE(banner.rect.right, CLIENT_WIDTH);
        }
        const QFont& font = fonts.fontForText(banner.font, text).font;
        EXPECT_EQ(missingGlyphs(font, text), 0);
        EXPECT_EQ(wordsInTwoFaces(font, text), 0);
    }
    // placing, 6 study lines, turned down, 3 scores, praise, rating, no score, 3 ratings,
    // 4 titles and 28 names, with some the same words in some languages
    EXPECT_GE(texts.size(), 40u);
}

TEST_P(LanguageTest, MenuBarHoldsEveryMenuInOneRowInTheLanguagesDirection) {
    QtMenuWindow shown(&host, "BoardTestWindow");
    platform::qt::QtMainWindow* qtWindow = shown.qtWindow();
    ASSERT_NE(qtWindow, nullptr);
    QMenuBar* menuBar = qtWindow->menuBar();
    EXPECT_EQ(qtWindow->client()->size(), QSize(CLIENT_WIDTH, 542));
    EXPECT_EQ(qtWindow->client()->layoutDirection(), Qt::LeftToRight);   // the board keeps its layout

    const QList<QAction*> menus = menuBar->actions();
    ASSERT_EQ(menus.size(), 7);
    const QRect first = menuBar->actionGeometry(menus.front());
    std::set<QString> barKeys;
    for (QAction* menu : menus) {
        SCOPED_TRACE(menu->text().toStdString());
        // Each title shows whole in the one row: none is pushed into the overflow button.
        const QRect place = menuBar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(menuBar->rect().contains(place));
        EXPECT_EQ(place.top(), first.top());
        EXPECT_EQ(missingGlyphs(menuBar->font(), withoutMnemonic(menu->text())), 0);
        EXPECT_EQ(wordsInTwoFaces(menuBar->font(), withoutMnemonic(menu->text())), 0);
        EXPECT_TRUE(barKeys.insert(mnemonicOf(menu->text())).second) << "two menus answer the same Alt key";
        std::set<QString> itemKeys;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            const QStringList parts = item->text().split(QLatin1Char('\t'));
            SCOPED_TRACE(item->text().toStdString());
            for (const QString& part : parts) {
                EXPECT_EQ(missingGlyphs(menu->menu()->font(), withoutMnemonic(part)), 0);
                EXPECT_EQ(wordsInTwoFaces(menu->menu()->font(), withoutMnemonic(part)), 0);
            }
            const QString key = mnemonicOf(item->text());
            if (!key.isEmpty()) {
                EXPECT_TRUE(itemKeys.insert(key).second) << "two items answer the same key";
            }
        }
    }
    // A language written in Latin letters is drawn in the desktop's face, not in the Latin
    // letters of the carried Arabic face.
    if (!runsRightToLeft(GetParam())) {
        for (QAction* menu : menus) {
            const std::set<QString> faces = facesOf(menuBar->font(), withoutMnemonic(menu->text()));
            EXPECT_EQ(faces.count(platform::qt::carriedArabicFamily()), 0u) << menu->text().toStdString();
        }
    }
    // Game, the first menu, sits at the left edge, or at the right edge in Arabic and Urdu.
    const int edge = 12;
    if (runsRightToLeft(GetParam())) {
        EXPECT_GE(first.right(), menuBar->width() - edge);
        EXPECT_GT(menuBar->actionGeometry(menus.back()).left(), 0);
    } else {
        EXPECT_LE(first.left(), edge);
    }
    EXPECT_EQ(menuBar->isRightToLeft(), runsRightToLeft(GetParam()));
}

// A line laid out as its label draws it: in the label's font and direction.
struct LaidOut {
    LaidOut(const QString& text, const QLabel& label) : layout(text, label.font()) {
        QTextOption option;
        option.setTextDirection(label.layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
    }
    QTextLayout layout;
    QTextLine line;
};

// The lines a text label shows, as it breaks them: at its line feeds, and where it wraps
// its words itself, where Qt breaks them at the label's width.
QStringList drawnLines(const QLabel& label) {
    QStringList lines;
    for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
        if (!label.wordWrap()) {
            lines.push_back(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.width());
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

// The developers' addresses stand whole on one line, each character after the one before it
// from left to right, in a right-to-left line too.
void expectAddressesWholeAndInOrder(const QStringList& lines, const QLabel& label) {
    for (const QString& address : {QStringLiteral("developers@zarnelo.example.org"), QStringLiteral("https://zarnelo.example.org/")}) {
        if (!label.text().contains(address.left(12)) && !label.text().contains(address.right(12))) continue;
        SCOPED_TRACE(address.toStdString());
        const auto holder = std::find_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(address); });
        ASSERT_NE(holder, lines.end()) << "the address is broken";
        LaidOut laidOut(*holder, label);
        const auto glyphX = [&](qsizetype at) {
            const QList<QGlyphRun> runs = laidOut.layout.glyphRuns(static_cast<int>(at), 1);
            return runs.isEmpty() || runs.front().positions().isEmpty() ? -1.0 : runs.front().positions().front().x();
        };
        const qsizetype start = holder->indexOf(address);
        for (qsizetype i = start; i + 1 < start + address.size(); ++i) {
            EXPECT_LT(glyphX(i), glyphX(i + 1)) << "at " << address.mid(i - start).toStdString();
        }
    }
}

// Laid out as the real box lays it out: the text control holds every line, wrapped ones
// included, OK sits below it inside the box and holds its label, the title fits the title
// bar, and every letter has a glyph. In Arabic and Urdu the box is mirrored.
TEST_P(LanguageTest, EveryBoxShowsAllItsTextInItsControls) {
    for (int number : {ABOUT_DIALOG_ID, CONTACT_DIALOG_ID}) {
        SCOPED_TRACE(number);
        const platform::DialogTemplate* found = platform::findDialogTemplate(number);
        ASSERT_NE(found, nullptr);
        platform::qt::QtModalDialog box(nullptr, *found, nullptr, QPoint(0, 0));
        auto* text = box.findChild<QLabel*>("50");
        auto* ok = box.findChild<QPushButton*>("1");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(ok, nullptr);
        const QStringList lines = drawnLines(*text);
        EXPECT_LE(lines.size() * QFontMetrics(text->font()).lineSpacing(), text->height());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].toStdString());
            EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(lines[i]), text->width());
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(lines[i].endsWith(QLatin1Char('-'))) << "a word split at its hyphen";
            }
        }
        expectAddressesWholeAndInOrder(lines, *text);
        EXPECT_LT(text->geometry().bottom(), ok->geometry().top());
        // Every control lies inside the box, a mirrored one too.
        for (QWidget* control : box.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(box.rect().contains(control->geometry())) << control->objectName().toStdString();
        }
        EXPECT_LE(ok->geometry().bottom(), box.height());
        const int buttonMargin = ok->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, ok);
        EXPECT_LE(QFontMetrics(ok->font()).horizontalAdvance(withoutMnemonic(ok->text())) + 2 * buttonMargin,
                  ok->width());
        // The title bar holds the title beside the close box (three buttons' room).
        const int titleBarButtons = 3 * 24;
        EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()), box.width() - titleBarButtons);
        const struct {
            QFont font;
            QString text;
        } shown[] = {{QApplication::font(), box.windowTitle()}, {ok->font(), withoutMnemonic(ok->text())}};
        for (const auto& [font, line] : shown) {
            EXPECT_EQ(missingGlyphs(font, line), 0) << line.toStdString();
            EXPECT_EQ(wordsInTwoFaces(font, line), 0) << line.toStdString();
        }
        for (const QString& line : text->text().split(QLatin1Char('\n'))) {
            EXPECT_EQ(missingGlyphs(text->font(), line), 0) << line.toStdString();
            EXPECT_EQ(wordsInTwoFaces(text->font(), line), 0) << line.toStdString();
        }
        // The lines start at the control's left edge, or at its right one in a mirrored box.
        const QImage drawn = text->grab().toImage();
        int inkLeft = drawn.width(), inkRight = 0;
        const QRgb paper = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) == paper) continue;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
            }
        }
        const int edge = 4;
        if (runsRightToLeft(GetParam())) {
            EXPECT_GE(inkRight, drawn.width() - edge);
        } else {
            EXPECT_LE(inkLeft, edge);
        }
        // OK stands at the right, or at the left where the box runs right to left.
        EXPECT_EQ(ok->geometry().center().x() < box.width() / 2, runsRightToLeft(GetParam()));
        EXPECT_EQ(text->isRightToLeft(), runsRightToLeft(GetParam()));
        // The window system lays the title out the way its first strong letter runs.
        EXPECT_EQ(box.windowTitle().isRightToLeft(), runsRightToLeft(GetParam()));
        // A line that begins with a Latin word runs right to left all the same in a mirrored
        // box: that word at its right end. Numbers and Latin words within it too.
        for (const QString& line : lines) {
            const qsizetype arabic = std::find_if(line.begin(), line.end(), [](QChar c) {
                                         return c.script() == QChar::Script_Arabic;
                                     }) - line.begin();
            if (runsRightToLeft(GetParam()) && arabic < line.size() && line.trimmed().at(0).script() == QChar::Script_Latin) {
                SCOPED_TRACE(line.toStdString());
                const LaidOut laidOut(line, *text);
                const qsizetype latin = line.indexOf(line.trimmed().at(0));
                EXPECT_GT(laidOut.line.cursorToX(static_cast<int>(latin)), laidOut.line.cursorToX(static_cast<int>(arabic)));
            }
        }
    }
}

// The box around the pixels of a place in which two pictures differ; empty when none does.
QRect differingPixels(const QImage& a, const QImage& b, const QRect& place) {
    QRect box;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The widest glyph the label's mnemonic letter is shaped into, the word shaped whole.
qreal mnemonicLetterWidth(const QFont& font, const QString& text) {
    const QString shown = withoutMnemonic(text);
    const qsizetype at = withoutMnemonic(text.left(text.indexOf(QLatin1Char('&')))).size();
    QTextLayout layout(shown, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qreal widest = 0;
    for (const QGlyphRun& run : layout.glyphRuns(static_cast<int>(at), 1)) {
        for (const QPointF& advance : run.rawFont().advancesForGlyphIndexes(run.glyphIndexes())) {
            widest = std::max(widest, advance.x());
        }
    }
    return widest;
}

// A label drawn with its mnemonic differs from the same label drawn without one only by the
// underline: one line, no thicker than the font's, no wider than the letter's glyph. Drawn
// with the letter shaped apart, an Arabic word falls into unjoined pieces and differs all over.
void expectOnlyTheUnderline(const QImage& withMnemonic, const QImage& without, const QRect& place,
                            const QFont& font, const QString& text) {
    SCOPED_TRACE(text.toStdString());
    const QRect differs = differingPixels(withMnemonic, without, place);
    ASSERT_FALSE(differs.isEmpty()) << "no underline";
    EXPECT_LE(differs.height(), std::max(1, qRound(QFontMetricsF(font).lineWidth())));
    EXPECT_LE(differs.width(), mnemonicLetterWidth(font, text) + 2);
}

// The menu bar and every menu, drawn by their widgets, with their labels and again with the
// labels' mnemonics taken out.
TEST_P(LanguageTest, EveryMenuLabelIsDrawnAsItsWordsAreWritten) {
    QtMenuWindow shown(&host, "BoardTestWindow");
    QMenuBar* menuBar = shown.qtWindow()->menuBar();
    std::vector<QMenu*> menus;
    for (QAction* title : menuBar->actions()) menus.push_back(title->menu());
    const auto texts = [](QWidget* widget) {
        QStringList all;
        for (QAction* action : widget->actions()) all.push_back(action->text());
        return all;
    };
    const auto drawn = [](QMenu* menu) {
        menu->resize(menu->sizeHint());
        return menu->grab().toImage();
    };
    const QStringList titles = texts(menuBar);
    const QImage bar = menuBar->grab().toImage();
    std::vector<QStringList> labels;
    std::vector<QImage> pictures;
    for (QMenu* menu : menus) {
        labels.push_back(texts(menu));
        pictures.push_back(drawn(menu));
    }
    std::vector<QWidget*> widgets{menuBar};
    widgets.insert(widgets.end(), menus.begin(), menus.end());
    for (QWidget* widget : widgets) {
        for (QAction* action : widget->actions()) action->setText(withoutMnemonic(action->text()));
    }
    QCoreApplication::processEvents();
    const QImage plainBar = menuBar->grab().toImage();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (mnemonicOf(titles[i]).isEmpty()) continue;
        expectOnlyTheUnderline(bar, plainBar, menuBar->actionGeometry(menuBar->actions()[i]), menuBar->font(), titles[i]);
    }
    for (size_t m = 0; m < menus.size(); ++m) {
        const QImage plain = drawn(menus[m]);
        ASSERT_EQ(plain.size(), pictures[m].size()) << "a mnemonic changes the menu's size";
        for (qsizetype i = 0; i < labels[m].size(); ++i) {
            if (mnemonicOf(labels[m][i]).isEmpty()) continue;
            const QRect place = menus[m]->actionGeometry(menus[m]->actions()[i]);
            expectOnlyTheUnderline(pictures[m], plain, place, menus[m]->font(), labels[m][i].section(QLatin1Char('\t'), 0, 0));
        }
    }
}

// Alt and a menu's mnemonic letter open the menu, in every language: the labels keep their
// "&" for the keys, however they are drawn. The letter is typed as its keyboard types it.
TEST_P(LanguageTest, AltAndTheMnemonicLetterOpenEachMenu) {
    QtMenuWindow shown(&host, "BoardTestWindow");
    platform::qt::QtMainWindow* window = shown.qtWindow();
    for (QAction* title : window->menuBar()->actions()) {
        const QString letter = mnemonicOf(title->text());
        SCOPED_TRACE(title->text().toStdString());
        ASSERT_EQ(letter.size(), 1);
        const auto key = static_cast<Qt::Key>(letter.toUpper().at(0).unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, letter, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(title->menu()->isVisible());
        title->menu()->hide();
        QCoreApplication::processEvents();
    }
}

// OK, drawn by its button, with its mnemonic and without.
TEST_P(LanguageTest, TheBoxesButtonIsDrawnAsItsWordIsWritten) {
    const platform::DialogTemplate* found = platform::findDialogTemplate(ABOUT_DIALOG_ID);
    ASSERT_NE(found, nullptr);
    platform::qt::QtModalDialog box(nullptr, *found, nullptr, QPoint(0, 0));
    auto* ok = box.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    const QString text = ok->text();
    ASSERT_FALSE(mnemonicOf(text).isEmpty());
    const QImage drawn = ok->grab().toImage();
    ok->setText(withoutMnemonic(text));
    expectOnlyTheUnderline(drawn, ok->grab().toImage(), ok->rect(), ok->font(), text);
}

// A checked item's mark stands at the start of its line, before the label: at the left, or at
// the right where the menu runs right to left.
TEST_P(LanguageTest, TheCheckMarkStandsAtTheStartOfItsLine) {
    QtMenuWindow shown(&host, "BoardTestWindow");
    for (QAction* title : shown.qtWindow()->menuBar()->actions()) {
        QMenu* menu = title->menu();
        menu->resize(menu->sizeHint());
        // The last item the menu shows: a long font list scrolls on a small screen.
        QAction* item = menu->actions().front();
        for (QAction* each : menu->actions()) {
            if (!each->isSeparator() && menu->rect().contains(menu->actionGeometry(each))) item = each;
        }
        SCOPED_TRACE(item->text().toStdString());
        item->setCheckable(false);
        const QImage unchecked = menu->grab().toImage();
        item->setCheckable(true);
        item->setChecked(true);
        const QImage checked = menu->grab().toImage();
        const QRect place = menu->actionGeometry(item);
        const QRect mark = differingPixels(checked, unchecked, place);
        ASSERT_FALSE(mark.isEmpty()) << "no check mark";
        QRect label;   // the dark pixels of its text
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (qGray(unchecked.pixel(x, y)) < 100) label |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(label.isEmpty());
        if (runsRightToLeft(GetParam())) {
            EXPECT_GT(mark.left(), label.right());
        } else {
            EXPECT_LT(mark.right(), label.left());
        }
    }
}

TEST_P(LanguageTest, TheCatalogueInUseIsTheLanguagesAndSetsTheDirection) {
    EXPECT_EQ(platform::translationLanguage(), GetParam());
    EXPECT_EQ(QGuiApplication::layoutDirection() == Qt::RightToLeft, runsRightToLeft(GetParam()));
    const bool english = GetParam().empty();
    EXPECT_EQ(std::string(translate("Match the cards!")) == "Match the cards!", english);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageTest, testing::ValuesIn(everyLanguage()), rowName);

// Without a catalogue for the language, or in the C locale (where LANGUAGE counts for
// nothing), every text is the English one and runs left to right.
TEST(LanguageFallbackTest, NoCatalogueOrTheCLocaleGivesEnglish) {
    const struct {
        const char* language;
        const char* locale;
    } cases[] = {{"sw", "C.UTF-8"}, {"fr", "C"}, {"fr", "POSIX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " in " + c.locale);
        LanguageScope scope(c.language, builtCatalogueFolder(), c.locale);
        EXPECT_EQ(platform::translationLanguage(), "");
        EXPECT_STREQ(translate("Match the cards!"), "Match the cards!");
        EXPECT_STREQ(translatePlural("Remember where each card is! (Wait %d second)",
                                     "Remember where each card is! (Wait %d seconds)", 10),
                     "Remember where each card is! (Wait %d seconds)");
        EXPECT_STREQ(scope.resources().menus.at(MAIN_MENU_ID).items.front().text, "&Game");
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    // A language that has one further down the list is taken.
    LanguageScope listed("sw:de");
    EXPECT_EQ(platform::translationLanguage(), "de");
}

// Under a locale whose character set is not UTF-8 the texts still come in UTF-8, the one narrow
// code page of the platform, not in the locale's (where "é" would show as U+FFFD).
TEST(LanguageFallbackTest, ANonUtf8LocaleStillGivesUtf8Texts) {
    const std::string locales = testing::TempDir() + "zarnelo-locales";
    const std::string make = "mkdir -p '" + locales + "' && localedef -i fr_FR -f ISO-8859-1 '" + locales +
                             "/fr_FR.ISO-8859-1' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "localedef could not make fr_FR.ISO-8859-1 (the locales package)";
    setenv("LOCPATH", locales.c_str(), 1);
    {
        LanguageScope french("fr", builtCatalogueFolder(), "fr_FR.ISO-8859-1");
        EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "fr_FR.ISO-8859-1");
        EXPECT_STREQ(translate("Good work"), "Bien joué");
        EXPECT_STREQ(translate("February"), "février");
    }
    unsetenv("LOCPATH");
}

// The height of a letter's ink as the font sets it.
qreal inkHeightOf(const QFont& font, QChar letter) {
    QTextLayout layout(QString(letter), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qreal height = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) height = std::max(height, run.rawFont().boundingRect(glyph).height());
    }
    return height;
}

// Arabic and Urdu menus, boxes and message boxes read as large as the Latin texts of the
// desktop: the body of their letters (heh, Urdu's heh goal) as high as the desktop face's x,
// within a pixel or so; the carried face at the desktop's size makes it two thirds of that.
TEST(ArabicScriptFontTest, ArabicLettersReadAsLargeAsTheDesktopsLatinOnes) {
    const char* const widgets[] = {nullptr, "QMenuBar", "QMenu", "QMessageBox"};
    const auto boxFont = [] {
        const platform::DialogTemplate* about = platform::findDialogTemplate(ABOUT_DIALOG_ID);
        return about ? platform::qt::QtModalDialog(nullptr, *about, nullptr, QPoint(0, 0)).font() : QFont();
    };
    std::vector<qreal> xHeights;
    qreal boxXHeight = 0;
    {
        LanguageScope english("");
        for (const char* widget : widgets) xHeights.push_back(inkHeightOf(QApplication::font(widget), QLatin1Char('x')));
        boxXHeight = inkHeightOf(boxFont(), QLatin1Char('x'));
    }
    for (const char* language : {"ar", "ur"}) {
        LanguageScope scope(language);
        for (size_t i = 0; i < std::size(widgets); ++i) {
            SCOPED_TRACE(std::string(language) + " " + (widgets[i] ? widgets[i] : "application"));
            const QFont font = QApplication::font(widgets[i]);
            EXPECT_NEAR(inkHeightOf(font, QChar(0x0647)), xHeights[i], std::max<qreal>(1.5, xHeights[i] * 0.15));
            EXPECT_EQ(QFontInfo(font).family(), platform::qt::interfaceFaceFor(language));
        }
        // The boxes' texts, set in a size of their own, grow by as much.
        EXPECT_NEAR(inkHeightOf(boxFont(), QChar(0x0647)), boxXHeight, std::max<qreal>(1.5, boxXHeight * 0.15));
    }
}

// The message box of a failed start: its text and caption from the catalogue, its button in
// Qt's own words for the language (where Qt's translations are installed), its way the
// language's.
TEST(MessageBoxLanguageTest, TheErrorBoxSpeaksTheLanguageAndRunsItsWay) {
    const bool qtHasArabic = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ar.qm");
    QString englishButton;
    for (const std::string language : {"", "ar"}) {
        SCOPED_TRACE(language);
        LanguageScope scope(language);
        QString text, caption, button;
        bool rightToLeft = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible()) continue;
                text = box->text();
                caption = box->windowTitle();
                button = box->button(QMessageBox::Ok)->text();
                rightToLeft = box->isRightToLeft();
                box->done(QMessageBox::Ok);
            }
        });
        EXPECT_EQ(platform::qt::showMessageBox(nullptr, translate("Error: failed to initialize Graphics."),
                                               translate("Error!"), MB_ICONEXCLAMATION),
                  IDOK);
        EXPECT_EQ(text, QString::fromUtf8(translate("Error: failed to initialize Graphics.")));
        EXPECT_EQ(rightToLeft, language == "ar");
        if (language.empty()) {
            EXPECT_EQ(text, QStringLiteral("Error: failed to initialize Graphics."));
            EXPECT_TRUE(caption.startsWith(QStringLiteral("Error!")));
            englishButton = button;
        } else {
            EXPECT_NE(text, QStringLiteral("Error: failed to initialize Graphics."));
            if (qtHasArabic) {
                EXPECT_NE(button, englishButton);
            }
        }
    }
}

// The study line takes the form its number of seconds asks for: Arabic has a dual and a form
// for 3 to 10 beside the one for 11 to 99.
class StudyLineTest : public BoardTest {};

TEST_F(StudyLineTest, TheArabicStudyLineTakesTheFormOfItsSeconds) {
    LanguageScope arabic("ar");
    const struct {
        int studyTime;
        const char* wait;
    } cases[] = {
        {STUDY_TIME_2_SECONDS, "(انتظر ثانيتين)"},
        {STUDY_TIME_10_SECONDS, "(انتظر ١٠ ثوانٍ)"},
        {STUDY_TIME_15_SECONDS, "(انتظر ١٥ ثانية)"},
    };
    for (const auto& c : cases) {
        SpyTextEngine spy(textEngine.get());
        platform::setTextEngine(&spy);
        chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, c.studyTime);
        deal<Table>();
        runPlacing();
        platform::setTextEngine(textEngine.get());
        ASSERT_FALSE(spy.calls.empty());
        const QString study = QString::fromStdU16String(spy.calls.back().text);
        EXPECT_TRUE(study.endsWith(QString::fromUtf8(c.wait))) << study.toStdString();
    }
}

// Numbers are written in the digits of the language: the score, the study times of the menu and
// the version in the About box; Arabic of the Maghreb keeps Western digits. The addresses
// keep theirs.
TEST(LanguageDigitsTest, NumbersTakeTheDigitsOfTheLanguage) {
    const struct {
        const char* language;
        const char* score;     // 4 pairs found in 5 tries
        const char* seconds;   // the item for 10 seconds, as far as its number
        const char* version;
    } cases[] = {
        {"", "4/5", "10", "1.0.1"},
        {"ar", "٤/٥", "١٠", "١.٠.١"},
        {"ar_MA", "4/5", "10", "1.0.1"},
        {"ur", "۴/۵", "۱۰", "۱.۰.۱"},
        {"fr", "4/5", "10", "1.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope scope(c.language);
        resetScore();
        for (int i = 0; i < 5; ++i) (i < 4) ? countMatch() : countMismatch();
        EXPECT_NE(getScoreText().find(c.score), std::string::npos) << getScoreText();
        resetScore();
        const auto& menu = scope.resources().menus.at(MAIN_MENU_ID);
        const std::string tenSeconds = menu.items.at(4).children.at(3).text;
        EXPECT_EQ(tenSeconds.rfind(c.seconds, 0), 0u) << tenSeconds;
        const std::string about = scope.resources().dialogs.at(ABOUT_DIALOG_ID).controls.at(2).text;
        EXPECT_NE(about.find(c.version), std::string::npos) << about;
        const std::string contact = scope.resources().dialogs.at(CONTACT_DIALOG_ID).controls.at(1).text;
        EXPECT_NE(contact.find("https://zarnelo.example.org/"), std::string::npos) << contact;
    }
}

// The pseudo-language, whose every text is in brackets: every text the program shows has
// been through the catalogue, none is written past it.
class PseudoLanguageTest : public LanguageTest {};

TEST_P(PseudoLanguageTest, EveryShownTextGoesThroughTheCatalogue) {
    for (const Banner& banner : showEveryBanner()) {
        EXPECT_TRUE(bracketed(QString::fromStdU16String(banner.text))) << QString::fromStdU16String(banner.text).toStdString();
    }
    // What the screen readers are told of the board, the announced banners among it.
    for (const TestWindowHost::AccessibleEvent& told : host.accessibleEvents) {
        if (!told.text.empty()) {
            EXPECT_TRUE(bracketed(QString::fromStdString(told.text))) << told.text;
        }
    }
    // The menus as the menu bar shows them, the Font menu's title among them.
    {
        QtMenuWindow shown(&host, "BoardTestWindow");
        ASSERT_NE(shown.qtWindow(), nullptr);
        const QList<QAction*> menus = shown.qtWindow()->menuBar()->actions();
        EXPECT_EQ(menus.size(), 7);
        for (QAction* menu : menus) {
            EXPECT_TRUE(bracketed(menu->text())) << menu->text().toStdString();
            if (menu == menus.at(5)) continue;   // the fonts' names are the fonts' own
            for (QAction* item : menu->menu()->actions()) {
                if (!item->isSeparator()) {
                    EXPECT_TRUE(bracketed(item->text())) << item->text().toStdString();
                }
            }
        }
    }
    // The boxes: every line but the program's name and the blank ones.
    for (const auto& [number, box] : language->resources().dialogs) {
        EXPECT_TRUE(bracketed(QString::fromUtf8(box.title))) << box.title;
        for (const platform::DialogControlTemplate& control : box.controls) {
            if (control.iconId != 0) continue;
            for (const QString& line : QString::fromUtf8(control.text).split(QLatin1Char('\n'))) {
                if (line == QStringLiteral("Zarnelo") || line.trimmed().isEmpty()) continue;
                EXPECT_TRUE(bracketed(line)) << line.toStdString();
            }
        }
    }
}

// Every piece of a card's name for the screen readers: its place, its face, the letter, the
// form and the open game's frame. Four cards from seed 7: Taa, Daad, Daad, Taa from the right.
TEST_P(PseudoLanguageTest, EveryCardNameTheScreenReadersAreToldGoesThroughTheCatalogue) {
    onLetterFormSelect(LETTER_FORM_ISOLATED);
    chooseSettings(4, MATCHING_PICTURE_TO_SOUND);
    crt::srand(7);
    deal<Table>();
    runPlacing();
    const platform::AccessiblePicture& picture = *platform::accessiblePicture(window);
    EXPECT_EQ(picture.children.at(1).name, "[Row 1, column 1: [[Taa], isolated form]]");
    EXPECT_EQ(picture.children.at(2).name, "[Row 1, column 2: [sound card]]");
    runStudy();
    EXPECT_EQ(picture.children.at(1).name, "[Row 1, column 1: [face down]]");
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE);
    crt::srand(7);
    OpenTable* open = deal<OpenTable>();
    open->pickCard(open->getPositionMap()[0]);
    EXPECT_EQ(picture.children.at(1).name, "[Row 1, column 1: [[[Taa], isolated form], selected]]");
}

INSTANTIATE_TEST_SUITE_P(Pseudo, PseudoLanguageTest, testing::Values(std::string(PSEUDO_LANGUAGE)));

}  // namespace
