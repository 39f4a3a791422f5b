// Benchmarks of the Qt text engine: one card's glyph (a 72 x 102 rectangle), as the game draws it on every card draw.
#include <vector>


#include <benchmark/benchmark.h>

#include "platform/host.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/resources/resources.h"
#include "platform/reset_hooks.h"
#include "platform/win32.h"
#include "resources/program_resources.h"

namespace {

constexpr int SURFACE_WIDTH = 784;
constexpr int SURFACE_HEIGHT = 542;
const RECT GLYPH_RECT = {300, 170, 372, 272};   // 72 x 102
const char16_t INITIAL_BAA[] = {0x0628, 0x0640};

LOGFONTA glyphFont() {
    LOGFONTA font{};
    font.lfHeight = GLYPH_RECT.bottom - GLYPH_RECT.top;
    font.lfWidth = (GLYPH_RECT.right - GLYPH_RECT.left) / 3;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ARABIC_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    return font;
}

// The engine's own cost: a QImage over the pixels, a painter, shaping and the glyph.
void BM_EngineDrawsOneGlyph(benchmark::State& state) {
    platform::installResources(&programResources());
    platform::qt::QtTextEngine engine;
    std::vector<uint32_t> pixels(static_cast<size_t>(SURFACE_WIDTH) * SURFACE_HEIGHT, 0x00FFFFFF);
    const platform::PixelSurface surface{pixels.data(), SURFACE_WIDTH, SURFACE_HEIGHT, SURFACE_WIDTH};
    const RECT clip{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
    const LOGFONTA font = glyphFont();
    const std::u16string text(INITIAL_BAA, 2);
    for (auto _ : state) {
        engine.drawText(surface, clip, font, text, GLYPH_RECT, DT_CENTER, RGB(0, 0, 0), false, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    platform::installResources(nullptr);
}
BENCHMARK(BM_EngineDrawsOneGlyph)->Unit(benchmark::kMicrosecond);

// A fresh engine's first request of a font: its pixel size and stretch are searched for
// (over Qt's own font cache, which stays warm across iterations).
void BM_FreshEngineFirstRequest(benchmark::State& state) {
    platform::installResources(&programResources());
    const LOGFONTA font = glyphFont();
    SIZE size{};
    for (auto _ : state) {
        platform::qt::QtTextEngine engine;
        benchmark::DoNotOptimize(engine.measureText(font, std::u16string(INITIAL_BAA, 2), &size));
    }
    platform::installResources(nullptr);
}
BENCHMARK(BM_FreshEngineFirstRequest)->Unit(benchmark::kMicrosecond);

// The whole road of one glyph through GDI: CreateFontA, SelectObject, DrawTextW, put back, DeleteObject.
void BM_GdiDrawsOneGlyph(benchmark::State& state) {
    platform::resetForTests();
    platform::installResources(&programResources());
    platform::qt::QtTextEngine engine;
    platform::setTextEngine(&engine);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, SURFACE_WIDTH, SURFACE_HEIGHT);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const LOGFONTA request = glyphFont();
    for (auto _ : state) {
        RECT rect = GLYPH_RECT;
        HFONT font = CreateFontA(request.lfHeight, request.lfWidth, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 "");
        HGDIOBJ previousFont = SelectObject(dc, font);
        const int mode = SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, INITIAL_BAA, 2, &rect, DT_CENTER);
        SetBkMode(dc, mode);
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    platform::setTextEngine(nullptr);
    platform::installResources(nullptr);
}
BENCHMARK(BM_GdiDrawsOneGlyph)->Unit(benchmark::kMicrosecond);

}  // namespace
