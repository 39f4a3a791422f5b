// The text engine of the real program: Qt's painter draws and shapes text onto our pixel buffers.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/qt/qt_font_mapper.h"

namespace platform::qt {

// Needs a QGuiApplication (or QApplication) for the life of the object. Adds the carried
// Arabic font to the font list on construction. Window thread only.
class QtTextEngine : public platform::TextEngine {
public:
    QtTextEngine();

    void drawText(const PixelSurface& surface, const RECT& clip, const LOGFONTA& font, const std::u16string& text,
                  const RECT& rect, UINT format, COLORREF textColour, bool opaqueBackground,
                  COLORREF backgroundColour) override;
    bool measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) override;
    int lineHeight(const LOGFONTA& font, const std::u16string& text) override;   // without shaping it
    std::vector<std::string> fontFamilies(int charSet) override;

private:
    QtFontMapper fonts;
};

}  // namespace platform::qt
