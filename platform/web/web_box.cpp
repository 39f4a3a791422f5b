// Describes the boxes to the page as JSON (controls placed in CSS pixels from the template's
// dialog units, as the desktop places them), draws their owner-drawn controls into the page's
// canvases and waits for the page's answers.
#include "platform/web/web_box.h"

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pixel_scale.h"
#include "platform/testing.h"
#include "platform/user/dialog_model.h"
#include "platform/web/web_canvas_pixels.h"
#include "platform/web/web_input.h"
#include "platform/web/web_json.h"
#include "platform/web/web_page.h"
#include "platform/win_language.h"
#include "platform/win_user.h"

namespace platform::web {

namespace {

const char* boolean(bool value) { return value ? "true" : "false"; }

// Rounds to the nearest whole number, halves away from zero; the denominator must be positive. 7 *
// 6 / 4 is (42 + 2) / 4 = 11, and -7 * 6 / 4 is -11. The 64-bit product keeps large values from
// overflowing.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

// Ignores the case of ASCII letters only. Both strings must end together, so a mere prefix such as
// STAT does not match STATIC.
bool isClass(const DialogControlTemplate& control, const char* name) {
    if (control.className == nullptr) return false;
    const char* a = control.className;
    const char* b = name;
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char lower = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        const char wanted = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (lower != wanted) return false;
    }
    return *a == '\0' && *b == '\0';
}

bool isOwnerDrawn(const DialogControlTemplate& control) {
    // The type is a number held in the low style bits, not a set of flags, so it is masked out and
    // compared whole.
    return isClass(control, "STATIC") && (control.style & SS_TYPEMASK) == SS_OWNERDRAW;
}

std::string base64(const unsigned char* data, size_t size) {
    static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for every started group of three bytes: 5 bytes need (5 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Bytes missing from the last group count as 0, and their places are written as '='. The
        // two bytes 77 and 97 give TWE=.
        const unsigned a = data[i], b = i + 1 < size ? data[i + 1] : 0u, c = i + 2 < size ? data[i + 2] : 0u;
        const unsigned triple = a << 16 | b << 8 | c;
        out += DIGITS[(triple >> 18) & 63];
        out += DIGITS[(triple >> 12) & 63];
        out += i + 1 < size ? DIGITS[(triple >> 6) & 63] : '=';
        out += i + 2 < size ? DIGITS[triple & 63] : '=';
    }
    return out;
}

// Dialog units to CSS pixels by the boxes' font: a quarter of the average letter width
// across, an eighth of the line height down.
struct DialogUnits {
    int baseWidth = 1;
    int baseHeight = 1;
    // With a base width of 6, 50 units are 300 / 4 = 75 pixels; with a base height of 13, 14 units
    // down are 182 / 8, rounded to 23.
    int x(int units) const { return mulDiv(units, baseWidth, 4); }
    int y(int units) const { return mulDiv(units, baseHeight, 8); }
};

DialogUnits unitsOf(const DialogTemplate& dialogTemplate) {
    // Has to come before the measuring, or another font's letters could set the size of the whole
    // box.
    zarnelo_page_wait_for_fonts();   // the boxes' font measures the units
    int measured[2] = {0, 0};
    zarnelo_page_box_font_units(dialogTemplate.pointSize, measured);
    DialogUnits units;
    // A measurement of 0 would turn every position and size into 0, so 1 takes its place.
    units.baseWidth = measured[0] > 0 ? measured[0] : 1;
    units.baseHeight = measured[1] > 0 ? measured[1] : 1;
    return units;
}

// Starts with a comma, so it can only follow another member of the object. Position and size are
// each rounded on their own.
std::string geometry(const DialogUnits& units, int x, int y, int width, int height) {
    return ",\"x\":" + std::to_string(units.x(x)) + ",\"y\":" + std::to_string(units.y(y)) +
           ",\"width\":" + std::to_string(units.x(width)) + ",\"height\":" + std::to_string(units.y(height));
}

// Gives an empty string for a control of any other class, which describeDialog leaves out. The
// owner-drawn and icon tests must stay ahead of the last STATIC test, which takes whatever static
// control is left.
std::string describeControl(const DialogUnits& units, const DialogControlTemplate& control) {
    const std::string common = ",\"id\":" + std::to_string(control.id) +
                               ",\"visible\":" + boolean((control.style & WS_VISIBLE) != 0) +
                               geometry(units, control.x, control.y, control.cx, control.cy);
    const std::string text = jsonString(control.text != nullptr ? control.text : "");
    if (isClass(control, "BUTTON")) {
        const bool isDefault = (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        return "{\"kind\":\"button\",\"text\":" + text + ",\"default\":" + boolean(isDefault) + common + "}";
    }
    if (isOwnerDrawn(control)) {
        return "{\"kind\":\"picture\",\"text\":" + text + common + "}";
    }
    if (isClass(control, "STATIC") && (control.style & SS_TYPEMASK) == SS_ICON) {
        // An icon that is not found is still described, with an empty png, so the control keeps
        // its place and id.
        const BinaryResource* png = findBinaryResource("ICON", control.iconId);
        const std::string picture = png != nullptr ? base64(png->data, png->size) : std::string();
        return "{\"kind\":\"icon\",\"png\":\"" + picture + "\"" + common + "}";
    }
    if (isClass(control, "STATIC")) {
        const DWORD type = control.style & SS_TYPEMASK;
        const char* align = type == SS_CENTER ? "center" : type == SS_RIGHT ? "end" : "start";
        return "{\"kind\":\"text\",\"text\":" + text + ",\"align\":\"" + align + "\"" + common + "}";
    }
    return {};
}

std::string describeDialog(const DialogUnits& units, const DialogTemplate& dialogTemplate) {
    std::string out = "{\"kind\":\"dialog\",\"title\":" + jsonString(dialogTemplate.title ? dialogTemplate.title : "") +
                      geometry(units, dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy) +
                      ",\"pointSize\":" + std::to_string(dialogTemplate.pointSize) + ",\"controls\":[";
    bool first = true;
    for (const DialogControlTemplate& control : dialogTemplate.controls) {
        const std::string described = describeControl(units, control);
        // Skipped controls are why the comma depends on a flag and not on the position in the
        // list.
        if (described.empty()) continue;
        if (!first) out += ',';
        out += described;
        first = false;
    }
    return out + "]}";
}

// An owner-drawn control of an open dialog: the page shows it as a canvas of its size, which
// takes what the dialog's procedure draws at the page's device pixel ratio.
struct BoxPicture {
    HWND control = nullptr;
    int id = 0;
    int width = 0;    // CSS (logical) pixels
    int height = 0;
    bool stale = true;   // to be drawn before the box waits for the page again
};

struct OpenDialog {
    std::vector<BoxPicture> pictures;
    PixelScale drawnAt;
};

// These point at locals of runDialogBox, so each must be taken off before the call that added it
// returns.
std::vector<OpenDialog*> openDialogs;   // the innermost last
// Shared by all pictures to reuse its memory; each drawing overwrites the last.
std::vector<uint32_t> pictureCanvas;    // pixels on their way to a picture's canvas

std::vector<BoxPicture> picturesOf(HWND dialog, const DialogUnits& units, const DialogTemplate& dialogTemplate) {
    std::vector<BoxPicture> pictures;
    for (const DialogControlTemplate& control : dialogTemplate.controls) {
        if (!isOwnerDrawn(control)) continue;
        BoxPicture picture;
        picture.control = GetDlgItem(dialog, control.id);
        picture.id = control.id;
        picture.width = units.x(control.cx);
        picture.height = units.y(control.cy);
        // A control without a handle, or one whose size rounds to 0, is never drawn, though
        // describeControl has still told the page of it.
        if (picture.control != nullptr && picture.width > 0 && picture.height > 0) pictures.push_back(picture);
    }
    return pictures;
}

// Draws what is stale, and everything when the page's device pixel ratio changed.
void drawStalePictures(OpenDialog* open) {
    // Read on each pass, so a change of the page's zoom redraws every picture the next time the
    // dialog's loop comes round.
    const PixelScale scale = pixelScaleOf(zarnelo_page_device_pixel_ratio());
    const bool rescaled = scale != open->drawnAt;
    open->drawnAt = scale;
    for (BoxPicture& picture : open->pictures) {
        if (!picture.stale && !rescaled) continue;
        // Cleared before the drawing, so that a redraw asked for meanwhile marks the picture
        // again. A drawing that fails is not retried until the picture is marked stale or the
        // scale changes.
        picture.stale = false;
        const int width = static_cast<int>(scale.toDevice(picture.width));
        const int height = static_cast<int>(scale.toDevice(picture.height));
        // Sized in device pixels, while the drawing call gets the logical size and the scale: 40 x
        // 30 at a ratio of 2 needs 80 x 60 = 4800 pixels.
        pictureCanvas.assign(static_cast<size_t>(width) * height, 0);
        if (!drawOwnerDrawnControl(picture.control, picture.width, picture.height, scale, pictureCanvas.data())) continue;
        for (uint32_t& pixel : pictureCanvas) pixel = canvasPixel(pixel);
        zarnelo_page_put_box_pixels(picture.id, reinterpret_cast<const unsigned char*>(pictureCanvas.data()), width, height);
    }
}

void sendCommand(HWND dialog, int id) {
    const LPARAM control = reinterpret_cast<LPARAM>(GetDlgItem(dialog, id));
    // WM_COMMAND carries the control's id in the low word and the notification in the high word,
    // which is the packing MAKELPARAM does.
    sendDialogMessage(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(id, BN_CLICKED)), control);
}

struct ButtonChoice {
    const char* text;
    int id;
};

// The message box's buttons. OK, Yes and No have texts of the program's catalogue: the
// program asks for no other kind of box.
std::vector<ButtonChoice> buttonsFor(UINT type) {
    const char* ok = translate("&OK");
    // TRANSLATORS: the buttons of a question's box in the browser ("Forget my progress?").
    const char* yes = translate("&Yes");
    const char* no = translate("&No");
    // The order matters: runMessageBox makes the first button the default. Types not listed get a
    // lone OK.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{ok, IDOK}, {"Cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE: return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
        case MB_YESNOCANCEL: return {{yes, IDYES}, {no, IDNO}, {"Cancel", IDCANCEL}};
        case MB_YESNO: return {{yes, IDYES}, {no, IDNO}};
        case MB_RETRYCANCEL: return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
        default: return {{ok, IDOK}};
    }
}

const char* iconFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return "error";
        case MB_ICONQUESTION: return "question";
        case MB_ICONEXCLAMATION: return "warning";
        case MB_ICONASTERISK: return "information";
        default: return "";
    }
}

int escapeAnswer(UINT type, const std::vector<ButtonChoice>& choices) {
    // A single button is also the answer to closing the box. A Yes/No box has no Cancel, so
    // closing it counts as No.
    if (choices.size() == 1) return choices.front().id;
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}

}  // namespace

void runDialogBox(HWND dialog, const DialogTemplate& dialogTemplate) {
    // Sent before the page is told of the box, so a procedure that ends the dialog here never
    // makes one appear.
    sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
    if (dialogEnded(dialog)) return;
    const DialogUnits units = unitsOf(dialogTemplate);
    // The box must be open before the first drawStalePictures, which sends pixels to its canvases.
    zarnelo_page_open_box(describeDialog(units, dialogTemplate).c_str());
    OpenDialog open{picturesOf(dialog, units, dialogTemplate), PixelScale{}};
    openDialogs.push_back(&open);
    PageEvent event;
    // Only the dialog's procedure ends this loop: a box-close event merely sends WM_CLOSE, and the
    // box stays open until the dialog is marked ended.
    while (!dialogEnded(dialog)) {
        // Drawn on every pass ahead of the wait, so whatever the last message made stale is shown
        // before the loop sleeps.
        drawStalePictures(&open);
        // Waits only when no event is left; going round again then rechecks the dialog's end and
        // its pictures before an event is taken.
        if (!takePageEvent(&event)) {
            zarnelo_page_wait_for_event();
            continue;
        }
        // The box holds the window's own input back; only its buttons and Esc count.
        if (event.type == "box-command") sendCommand(dialog, event.fields[0]);
        else if (event.type == "box-close") sendDialogMessage(dialog, WM_CLOSE, 0, 0);
    }
    // A dialog opened from a message handler runs and removes its entry inside that call, so the
    // last entry here is this dialog's own.
    openDialogs.pop_back();
    zarnelo_page_close_box();
}

// Only marks the picture; the loop of the dialog that owns it draws it. A control of an outer
// dialog therefore waits until the inner box has closed.
void redrawBoxControl(HWND control) {
    for (OpenDialog* open : openDialogs) {
        for (BoxPicture& picture : open->pictures) {
            if (picture.control == control) picture.stale = true;
        }
    }
}

int runMessageBox(const char* text, const char* caption, UINT type) {
    const std::vector<ButtonChoice> choices = buttonsFor(type);
    std::string out = "{\"kind\":\"message\",\"title\":" + jsonString(caption != nullptr ? caption : "Error") +
                      ",\"text\":" + jsonString(text != nullptr ? text : "") + ",\"icon\":\"" + iconFor(type) +
                      "\",\"buttons\":[";
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"id\":" + std::to_string(choices[i].id) + ",\"text\":" + jsonString(choices[i].text) +
               ",\"default\":" + boolean(i == 0) + "}";
    }
    out += "]}";
    zarnelo_page_open_box(out.c_str());
    PageEvent event;
    // 0 means no answer yet, which works because none of the button ids is 0.
    int answer = 0;
    while (answer == 0) {
        if (!takePageEvent(&event)) {
            zarnelo_page_wait_for_event();
            continue;
        }
        // The page sends back the id it was given with the button, and that id is the result.
        if (event.type == "box-command") answer = event.fields[0];
        else if (event.type == "box-close") answer = escapeAnswer(type, choices);
    }
    zarnelo_page_close_box();
    return answer;
}

}  // namespace platform::web
