// The face names of the Arabic-capable families, each in a 32-character buffer, and the chosen face.
#include "settings/font_list.h"

#include <memory>

#include "platform/win32.h"

namespace {

constexpr int FACE_BUFFER = 32;                        // at most 31 characters and the terminating zero
const char DEFAULT_FACE[] = "Times New Roman";

std::vector<std::unique_ptr<char[]>> faces;           // in the order the enumeration reported them
std::unique_ptr<char[]> chosen;                       // null until a face is chosen

std::unique_ptr<char[]> copyOfFace(const char* name) {
    auto buffer = std::make_unique<char[]>(FACE_BUFFER);
    lstrcpynA(buffer.get(), name, FACE_BUFFER);
    return buffer;
}

}  // namespace

void FontList::addFace(const char* name) { faces.push_back(copyOfFace(name)); }

void FontList::setChosenFace(const char* name) { chosen = copyOfFace(name); }

const char* FontList::chosenFace() {
    if (chosen) return chosen.get();
    for (const auto& face : faces) {
        if (lstrcmpA(face.get(), DEFAULT_FACE) == 0) return DEFAULT_FACE;
    }
    if (!faces.empty()) {
        setChosenFace(faces.front().get());
        return chosen.get();
    }
    return nullptr;
}

int FontList::faceCount() { return static_cast<int>(faces.size()); }

const char* FontList::faceAt(int index) {
    if (index < 0 || index >= faceCount()) return nullptr;
    return faces[static_cast<size_t>(index)].get();
}

void FontList::clear() {
    faces.clear();
    chosen.reset();
}
