// The seams between the toolkit-free core of the platform layer and what sits under it:
// the window system, the text engine, the audio output and the clock. The core (message
// queue, menus, raster operations, settings store) calls these; platform/qt and
// platform/pulse implement them for the real program, tests/support for the tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pixel_scale.h"
#include "platform/win_accessibility.h"
#include "platform/win_types.h"

namespace platform {

struct DialogTemplate;

// A 32-bit pixel buffer: each pixel 0x00RRGGBB, rows top to bottom. Its pixels are device
// pixels; what is drawn on it is given in logical pixels, scale device pixels to each.
struct PixelSurface {
    PixelSurface() = default;
    PixelSurface(uint32_t* pixels, int width, int height, int stride, PixelScale scale = {})
        : pixels(pixels), width(width), height(height), stride(stride), scale(scale) {}

    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels per row
    PixelScale scale;
};

enum class CursorShape { Arrow, Wait };

// What a screen reader is told about a window's client area (platform/win_accessibility.h).
struct AccessibleChild {
    std::string name;
    RECT area{};   // client coordinates
};
struct AccessiblePicture {
    std::string name;                           // of the client area itself
    std::map<LONG, AccessibleChild> children;   // by child id: in reading order
    LONG focus = ACCESSIBLE_SELF;               // a child's id, or the area itself
    std::string announcement;                   // the text announced last
};
enum class AccessibleChange { SelfNamed, ChildAdded, ChildChanged, ChildRemoved, FocusMoved, TextAnnounced };

// The window system under our windows. Input comes back as our own messages: the host
// calls PostMessageA / SendMessageA and platform::setClientSize from processEvents().
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // A top-level window with a client area of the given size and a menu bar (menu may be null).
    virtual bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) = 0;
    // The device pixels to a logical pixel of a window just made; a later change is told
    // with platform::setWindowScale.
    virtual PixelScale windowScale(HWND) const { return {}; }
    virtual void destroyWindow(HWND window) = 0;
    virtual void showWindow(HWND window, int showCommand) = 0;
    virtual void setIcon(HWND window, const unsigned char* png, size_t size) = 0;
    // Delivers the toolkit's pending events; never blocks.
    virtual void processEvents() = 0;
    // Reads the window system's pending input into the queue as processEvents would (a
    // close request posted, clicks and keys on the client area posted as input), and runs
    // nothing else: no menu opens, no size is reported, no other program's request is
    // served; what it holds back is delivered in order by the next processEvents. For a
    // long task on the window thread that asks whether a close waits. Never blocks.
    virtual void readPendingInput() {}
    // Where a window's pixels live. A host that shows the window from pixels of its own lends
    // them (keepsWindowPixels): the platform keeps no copy, reads them through windowSurface
    // and changes them only between beginUpdate, over the areas it names, and endUpdate. Such
    // a host sizes them to the client size before it reports it (setClientSize), keeping the
    // pixels at the top left, and to the scale before it reports that (setWindowScale).
    // Otherwise the platform keeps the pixels itself. Every area and rectangle here is in
    // the window's device pixels.
    virtual bool keepsWindowPixels() const { return false; }
    virtual PixelSurface windowSurface(HWND) { return {}; }
    virtual PixelSurface beginUpdate(HWND window, const std::vector<RECT>&) { return windowSurface(window); }
    virtual void endUpdate(HWND) {}
    // A drawing call changed the window inside area; changed lists the rectangles whose pixels
    // now differ from before (none when a copy found nothing new). Send those to the screen,
    // and nothing else, now or at the next flushPresented.
    virtual void present(HWND window, const RECT& area, const std::vector<RECT>& changed) = 0;
    // Sends to the screen what present() was told since: the platform calls it before the
    // window thread waits (Sleep, PlaySoundA, and each PeekMessageA's processEvents), so that
    // what was presented shows while it waits, and the many presents of one handler (a card
    // at a time) reach the display server together. Called on any thread; a host that shows
    // at once in present() needs nothing here.
    virtual void flushPresented() {}
    // The menu model changed (items, checks, greying): mirror it in the menu bar.
    virtual void menuChanged(HWND window, HMENU menu) = 0;
    virtual void setCursor(CursorShape shape) = 0;
    virtual int messageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;
    // Runs a modal dialog built from the template until EndDialog is called on it (see
    // dialogEnded below); sends WM_INITDIALOG first and WM_COMMAND for its buttons through
    // platform::sendDialogMessage. Returns false if the box could not be made.
    virtual bool runDialog(HWND dialog, HWND owner, const DialogTemplate& dialogTemplate) = 0;
    // An owner-drawn control of the open box is to be drawn again (platform::drawOwnerDrawnControl).
    virtual void redrawControl(HWND /*control*/) {}
    // What a screen reader is told about window's client area changed: change concerns child
    // (ACCESSIBLE_SELF for the area's name, for the focus on the area itself, and for an
    // announcement). The whole picture, already changed, is accessiblePicture(window). Not
    // told while the window is being destroyed.
    virtual void accessibleChanged(HWND /*window*/, AccessibleChange /*change*/, LONG /*child*/) {}
};

// Text drawing and the font list.
class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Draws text (UTF-16, logical order) into the surface with the font request, inside
    // rect, clipped to clip, by the DT_ format flags. The font and rect are in logical
    // pixels, drawn at the surface's scale; clip is in the surface's own pixels.
    virtual void drawText(const PixelSurface& surface, const RECT& clip, const LOGFONTA& font, const std::u16string& text,
                          const RECT& rect, UINT format, COLORREF textColour, bool opaqueBackground,
                          COLORREF backgroundColour) = 0;
    virtual bool measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) = 0;
    // The height of a line of the text in the font, what DrawText answers (0 if unknown); an
    // engine that can tell it without laying the text out says so here.
    virtual int lineHeight(const LOGFONTA& font, const std::u16string& text) {
        SIZE size{0, 0};
        return measureText(font, text, &size) ? static_cast<int>(size.cy) : 0;
    }
    // The families that can draw the given character set (ARABIC_CHARSET, ANSI_CHARSET ...),
    // in the order the system reports them.
    virtual std::vector<std::string> fontFamilies(int charSet) = 0;
};

// Blocking audio output: play returns when the samples have been heard (drained).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool play(const int16_t* samples, size_t count, int sampleRate, int channels) = 0;
};

// Time for Sleep and GetTickCount.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleep(DWORD milliseconds) = 0;
    virtual uint64_t nowMilliseconds() = 0;
};

void setWindowHost(WindowHost* host);   // nullptr: windows exist only in memory
void setTextEngine(TextEngine* engine); // nullptr: text draws nothing, measuring fails
void setSoundOutput(SoundOutput* output);  // nullptr: every sound fails silently
void setClock(Clock* clock);            // nullptr: the real clock
WindowHost* windowHost();
TextEngine* textEngine();
SoundOutput* soundOutput();
Clock* clock();

// Called by hosts.
void setClientSize(HWND window, int width, int height);   // sends WM_SIZE
// The window now has scale device pixels to a logical pixel (it moved to another screen):
// its pixels and the bitmaps made for it are drawn again at that scale, and it is shown whole.
void setWindowScale(HWND window, PixelScale scale);
// The modifier keys held at an input event, as bits.
enum : unsigned { SHIFT_HELD = 1, CONTROL_HELD = 2, ALT_HELD = 4 };
// Posts a key or mouse message together with the modifier keys held when it happened:
// while it is handled (from the PeekMessageA that hands it out until the next such
// message), GetKeyState answers from them, as Win32's key state follows the input queue.
BOOL postInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiersHeld);
LRESULT sendDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool dialogEnded(HWND dialog);
PixelSurface windowPixels(HWND window);   // what the window shows, for reading
const AccessiblePicture* accessiblePicture(HWND window);   // null for an unknown window
HWND mainWindow();                       // the first top-level window, or null
// How many messages of this number, posted to window, wait in the queue (any thread).
size_t postedMessageCount(HWND window, UINT message);

// Told when a top-level window has been made (after WM_CREATE) and when one is about to
// be destroyed: the program opens its command channel with its main window this way.
struct WindowLifeObserver {
    void (*created)(HWND window) = nullptr;
    void (*destroying)(HWND window) = nullptr;
};
void setWindowLifeObserver(const WindowLifeObserver& observer);   // {}: nobody is told
const WindowLifeObserver& windowLifeObserver();

}  // namespace platform
