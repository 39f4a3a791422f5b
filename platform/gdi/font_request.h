// What every host's font mapper reads the same way in a LOGFONTA: its key for the host's
// cache of made fonts, the default cell, the size its cell-to-em ratio is measured at.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_gdi.h"

namespace platform::gdi {

inline constexpr int REFERENCE_PIXEL_SIZE = 200;   // size at which a family's cell-to-em ratio is measured
inline constexpr int DEFAULT_CELL_HEIGHT = 16;     // lfHeight 0: the usual default cell
inline constexpr size_t MAX_MADE_FONTS = 256;      // a host's cache of made fonts empties beyond it
inline constexpr BYTE FONT_FAMILY_MASK = 0xF0;     // lfPitchAndFamily's FF_* part

// Every field up to the face name, then the face name up to its terminator.
std::string fontRequestKey(const LOGFONTA& request);

}  // namespace platform::gdi
