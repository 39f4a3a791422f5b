// Text drawn by the browser: each line shaped and rasterised by the page's canvas in a served
// font, its coverage blended into our pixels in the text colour.
#pragma once

#include <vector>

#include "platform/host.h"
#include "platform/web/web_font_mapper.h"
#include "platform/web/web_line_cache.h"

namespace platform::web {

class WebTextEngine : public TextEngine {
public:
    WebTextEngine();
    void drawText(const PixelSurface& surface, const RECT& clip, const LOGFONTA& font, const std::u16string& text,
                  const RECT& rect, UINT format, COLORREF textColour, bool opaqueBackground,
                  COLORREF backgroundColour) override;
    bool measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) override;
    std::vector<std::string> fontFamilies(int charSet) override;

private:
    void waitForFonts();

    WebFontMapper fonts;
    LineCache drawn;
    bool fontsReady = false;   // the page's fonts have loaded
};

}  // namespace platform::web
