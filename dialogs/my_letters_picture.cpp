// Draws the My Letters picture with GDI: a 7 x 4 grid of shaded letter cells, a legend, the confusions.
#include "dialogs/my_letters_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "letters/arabic_graphics.h"
#include "progress/progress_file.h"

namespace {

constexpr int COLUMNS = 7;
constexpr int ROWS = 4;   // 28 letters
constexpr int LEGEND_COLUMNS = 2, LEGEND_ROWS = 2;   // room for a long label in every language
constexpr COLORREF PICTURE_GROUND = RGB(250, 250, 250);
constexpr COLORREF CELL_OUTLINE = RGB(120, 120, 120);

// The parts of the picture, from the area's size: the grid takes the top, the legend and the
// confusions the rows below it. All in whole pixels.
struct PictureLayout {
    int margin, cell, gridLeft, gridTop, lineHeight, legendTop, confusionsTop;
};

PictureLayout layoutOf(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    PictureLayout l{};
    l.margin = std::max(2, width / 50);
    // The grid gets up to three fifths of the height; the rows of text share the rest.
    l.cell = std::max(1, std::min((width - 2 * l.margin) / COLUMNS, height * 3 / 5 / ROWS));
    l.gridLeft = area.left + (width - COLUMNS * l.cell) / 2;
    l.gridTop = area.top + l.margin;
    const int below = area.bottom - (l.gridTop + ROWS * l.cell) - 2 * l.margin;
    l.lineHeight = std::max(1, below / (LEGEND_ROWS + 1 + CONFUSIONS_SHOWN));   // the legend, a heading, the confusions
    l.legendTop = l.gridTop + ROWS * l.cell + l.margin;
    l.confusionsTop = l.legendTop + LEGEND_ROWS * l.lineHeight + l.margin;
    return l;
}

HFONT textFont(int height) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Shell Dlg");
}

// The text's height for a line: three quarters of it, less where the widest of texts would
// not fit in width (a long label of the legend in some languages).
int fittedHeight(HDC dc, int lineHeight, int width, const char* const* texts, int count) {
    int height = std::max(1, lineHeight * 3 / 4);
    HFONT probe = textFont(height);
    HGDIOBJ previous = SelectObject(dc, probe);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        SIZE size{};
        if (GetTextExtentPoint32A(dc, texts[i], static_cast<int>(std::strlen(texts[i])), &size)) widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, previous);
    DeleteObject(probe);
    if (widest > width && widest > 0) height = std::max(1, height * width / widest);
    return height;
}

// A letter set apart from the line around it (U+2068 ... U+2069), so that the line runs in
// its language's direction whatever the letters, and the pair keeps its order.
std::string isolated(uint32_t code) { return "\u2068" + letterText(code) + "\u2069"; }

void drawLine(HDC dc, RECT rect, const char* text) {
    DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

constexpr LetterKnowledge LEVELS[] = {LetterKnowledge::NotPlayed, LetterKnowledge::ToPractise, LetterKnowledge::Learning,
                                      LetterKnowledge::Known};
constexpr int LEVEL_COUNT = sizeof LEVELS / sizeof LEVELS[0];

struct Legend {
    const char* labels[LEVEL_COUNT];
    int chipWidth;
};

Legend legendOf(const RECT& area, const PictureLayout& l) {
    const int width = area.right - area.left - 2 * l.margin;
    return Legend{{// TRANSLATORS: the legend of the My Letters box: the shades of a letter not turned
                   // in any game yet, one to practise, one being learnt, and one the learner knows.
                   translate("Not played yet"), translate("To practise"), translate("Learning"), translate("Known")},
                  (width - (LEGEND_COLUMNS - 1) * l.margin) / LEGEND_COLUMNS};
}

void drawLegend(HDC dc, const RECT& area, const PictureLayout& l, const Legend& legend) {
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const int left = area.left + l.margin + i % LEGEND_COLUMNS * (legend.chipWidth + l.margin);
        const int top = l.legendTop + i / LEGEND_COLUMNS * l.lineHeight;
        const RECT rect{left, top + 1, left + legend.chipWidth, top + l.lineHeight - 1};
        HBRUSH shade = CreateSolidBrush(shadeOf(LEVELS[i]));
        FillRect(dc, &rect, shade);
        DeleteObject(shade);
        drawLine(dc, rect, legend.labels[i]);
    }
}

void drawConfusions(HDC dc, const RECT& area, const PictureLayout& l, const LearnerRecord& record, LetterForm form) {
    const std::vector<Confusion> confusions = record.confusions(form);
    RECT line{area.left + l.margin, l.confusionsTop, area.right - l.margin, l.confusionsTop + l.lineHeight};
    // TRANSLATORS: the heading above the pairs of letters the learner takes for each other.
    drawLine(dc, line, confusions.empty() ? translate("No letters confused yet") : translate("Most often confused:"));
    const int shown = std::min(CONFUSIONS_SHOWN, static_cast<int>(confusions.size()));
    for (int i = 0; i < shown; ++i) {
        line.top += l.lineHeight;
        line.bottom += l.lineHeight;
        const Confusion& c = confusions[static_cast<size_t>(i)];
        // TRANSLATORS: two letters the learner took for each other and how often, as in
        // "ت ↔ ث, 7 times"; the first %s and the second are the letters, %d the count.
        const char* format = translatePlural("%s \u2194 %s, %d time", "%s \u2194 %s, %d times", static_cast<unsigned long>(c.times));
        char text[128];
        std::snprintf(text, sizeof text, format, isolated(c.first).c_str(), isolated(c.second).c_str(), c.times);
        drawLine(dc, line, withLanguageDigits(text).c_str());
    }
}

}  // namespace

LetterKnowledge knowledgeOf(const LetterProgress& progress) {
    if (progress.box <= 0) return LetterKnowledge::NotPlayed;
    if (progress.box == 1) return LetterKnowledge::ToPractise;
    return progress.box <= 3 ? LetterKnowledge::Learning : LetterKnowledge::Known;
}

COLORREF shadeOf(LetterKnowledge knowledge) {
    switch (knowledge) {
        case LetterKnowledge::ToPractise: return RGB(244, 170, 160);
        case LetterKnowledge::Learning: return RGB(250, 222, 140);
        case LetterKnowledge::Known: return RGB(160, 214, 160);
        default: return RGB(228, 228, 228);
    }
}

RECT letterCell(const RECT& area, int index) {
    const PictureLayout l = layoutOf(area);
    const int column = COLUMNS - 1 - index % COLUMNS, row = index / COLUMNS;   // from the top right, as the board
    const int left = l.gridLeft + column * l.cell, top = l.gridTop + row * l.cell;
    return RECT{left, top, left + l.cell, top + l.cell};
}

void drawMyLettersPicture(HDC dc, const RECT& area, const LearnerRecord& record, LetterForm form) {
    HBRUSH ground = CreateSolidBrush(PICTURE_GROUND);
    FillRect(dc, &area, ground);
    DeleteObject(ground);

    const PictureLayout l = layoutOf(area);
    const int gap = std::max(1, l.cell / 16);
    HPEN outline = CreatePen(PS_SOLID, 1, CELL_OUTLINE);
    HGDIOBJ previousPen = SelectObject(dc, outline);
    const auto& codes = LearnerRecord::letterCodes();
    for (int i = 0; i < PROGRESS_LETTERS; ++i) {
        const RECT cell = letterCell(area, i);
        const RECT inner{cell.left + gap, cell.top + gap, cell.right - gap, cell.bottom - gap};
        HBRUSH shade = CreateSolidBrush(shadeOf(knowledgeOf(record.letter(codes[i], form))));
        HGDIOBJ previousBrush = SelectObject(dc, shade);
        Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
        SelectObject(dc, previousBrush);
        DeleteObject(shade);
        const int inset = l.cell / 8;
        ArabicGraphics(RECT{inner.left + inset, inner.top + inset, inner.right - inset, inner.bottom - inset}, form)
            .draw(dc, static_cast<uint16_t>(codes[i]));
    }
    SelectObject(dc, previousPen);
    DeleteObject(outline);

    // One size for every text of the picture: the one at which the legend's labels fit their chips.
    const Legend legend = legendOf(area, l);
    HFONT font = textFont(fittedHeight(dc, l.lineHeight, legend.chipWidth - 2 * l.margin, legend.labels, LEVEL_COUNT));
    HGDIOBJ previousFont = SelectObject(dc, font);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    drawLegend(dc, area, l, legend);
    drawConfusions(dc, area, l, record, form);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
    DeleteObject(font);
}
