// Renders every letter in its four forms, as the cards of a 14-card deal on the default
// window show them, into one PNG for checking the shaping by eye: letter-sheet OUT.png
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "cards/card.h"
#include "cards/card_artwork.h"
#include "letters/arabic_alphabet.h"
#include "platform/host.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "screen/back_buffer.h"
#include "settings/font_list.h"
#include "tests/support/plain_window.h"

namespace {

// The slot of a card in a 14-card deal on the default 784 x 542 client area.
const int SLOT_WIDTH = 97;
const int SLOT_HEIGHT = 126;
const int NAME_WIDTH = 110;
const int GAP = 6;
const int HEADER_HEIGHT = 28;
const int LETTERS_PER_BLOCK = 14;
const LetterForm forms[] = {LETTER_FORM_INITIAL, LETTER_FORM_MEDIAL, LETTER_FORM_FINAL, LETTER_FORM_ISOLATED};
const char* const formNames[] = {"initial", "medial", "final", "isolated"};

// Leaves every message to Windows' default handling; the window serves the drawing surface and the
// cards.
LRESULT sheetWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createSheetWindow() { return createPlainWindow("ZarneloLetterSheet", sheetWindowProcedure, nullptr, "Letter sheet"); }

// Draws the letter face up on a card at the back buffer's origin and copies the slot into the sheet.
void paintCard(QImage& sheet, int x, int y, HWND window, const Letter& letter, LetterForm form) {
    // Each card is drawn in the same place, over the one before, so its pixels must be copied out
    // before the next card is made.
    Card card(window, RECT{0, 0, SLOT_WIDTH, SLOT_HEIGHT}, true, false, letter.code, letter.name,
              getDefaultFaceBrush(), false, form);
    card.turnFaceUp();
    HDC dc = getBackBufferDC();
    for (int row = 0; row < SLOT_HEIGHT; ++row) {
        for (int column = 0; column < SLOT_WIDTH; ++column) {
            const COLORREF c = GetPixel(dc, column, row);
            // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are
            // taken apart and packed again.
            sheet.setPixel(x + column, y + row, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
}

}  // namespace

// Sets things up in order: the Qt application before fonts are used, the resources and text engine
// before the font is looked up, the chosen face and drawing surface before cards are drawn.
// Returns 2 for wrong usage and 1 when the font, surface or output file fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: letter-sheet OUT.png\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    platform::installResources(&programResources());
    platform::qt::QtTextEngine textEngine;
    platform::setTextEngine(&textEngine);
    const QString family = platform::qt::carriedArabicFamily();
    if (family.isEmpty()) {
        std::fprintf(stderr, "letter-sheet: the carried Arabic font is missing\n");
        return 1;
    }
    FontList::setChosenFace(family.toUtf8().constData());

    HWND window = createSheetWindow();
    if (!window || !initGraphics(window)) {
        std::fprintf(stderr, "letter-sheet: no drawing surface\n");
        return 1;
    }
    createCardBrushes();

    ArabicAlphabet alphabet;
    Letter letters[28];
    alphabet.getLetters(letters);
    // Rounds up, so a part-filled block still gets its columns: 28 letters give (28 + 13) / 14 =
    // 2.
    const int blocks = (alphabet.numLetters() + LETTERS_PER_BLOCK - 1) / LETTERS_PER_BLOCK;
    // 110 + 4 * (97 + 6) + 2 * 6 = 534 pixels, so two blocks make a sheet 1068 wide; its height is
    // 28 + 14 * 132 + 6 = 1882.
    const int blockWidth = NAME_WIDTH + 4 * (SLOT_WIDTH + GAP) + 2 * GAP;
    QImage sheet(blocks * blockWidth, HEADER_HEIGHT + LETTERS_PER_BLOCK * (SLOT_HEIGHT + GAP) + GAP, QImage::Format_RGB32);
    sheet.fill(Qt::white);

    QPainter painter(&sheet);
    QFont labelFont("DejaVu Sans");
    labelFont.setPixelSize(15);
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    for (int block = 0; block < blocks; ++block) {
        const int blockLeft = block * blockWidth;
        for (int f = 0; f < 4; ++f) {
            const QRect header(blockLeft + NAME_WIDTH + f * (SLOT_WIDTH + GAP), 0, SLOT_WIDTH, HEADER_HEIGHT);
            painter.drawText(header, Qt::AlignCenter, formNames[f]);
        }
    }
    for (int i = 0; i < alphabet.numLetters(); ++i) {
        // Letters run down a block, then on to the next: index 15 falls in block 1, row 1, at left
        // 534 and top 28 + 132 = 160.
        const int blockLeft = (i / LETTERS_PER_BLOCK) * blockWidth;
        const int top = HEADER_HEIGHT + (i % LETTERS_PER_BLOCK) * (SLOT_HEIGHT + GAP);
        painter.drawText(QRect(blockLeft + GAP, top, NAME_WIDTH - GAP, SLOT_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft,
                         QString("%1  %2").arg(letters[i].name).arg(letters[i].code));
        // The painter is closed while paintCard writes pixels straight into the image, so that the
        // two do not work on it at once.
        painter.end();
        for (int f = 0; f < 4; ++f) {
            paintCard(sheet, blockLeft + NAME_WIDTH + f * (SLOT_WIDTH + GAP), top, window, letters[i], forms[f]);
        }
        painter.begin(&sheet);
        // A painter begun again starts with default settings, so the font and pen must be set
        // again for the next label.
        painter.setFont(labelFont);
        painter.setPen(Qt::black);
    }
    // The painter must let go of the image before it is saved.
    painter.end();

    deleteCardBrushes();
    // The format is named outright, so the file is a PNG whatever its extension.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "letter-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
