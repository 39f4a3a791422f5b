// AddFontMemResourceEx over the font's resource bytes, which stay mapped for the process.
#include "platform/windows/carried_font.h"

#include "platform/windows/program_resource.h"

namespace platform::windows {

namespace {

constexpr int CARRIED_FONT_ID = 1;   // the number cmake/Embed.cmake gives the carried font

}  // namespace

bool addCarriedFont(HMODULE module) {
    const ProgramResource font = programResource(module, RT_RCDATA, CARRIED_FONT_ID);
    if (font.data == nullptr) return false;
    DWORD faces = 0;
    HANDLE added = AddFontMemResourceEx(const_cast<unsigned char*>(font.data), static_cast<DWORD>(font.size), nullptr, &faces);
    trace("Carried font: %lu faces\n", static_cast<unsigned long>(faces));
    return added != nullptr && faces > 0;
}

}  // namespace platform::windows
