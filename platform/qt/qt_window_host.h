// The window system of the real program: each of our top-level windows is a Qt window with a menu bar.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/host.h"

namespace platform::qt {

class QtInputGate;
class QtMainWindow;
class QtModalDialog;

// Needs a QApplication. Window thread only.
class QtWindowHost : public platform::WindowHost {
public:
    QtWindowHost();
    ~QtWindowHost() override;
    QtWindowHost(const QtWindowHost&) = delete;
    QtWindowHost& operator=(const QtWindowHost&) = delete;

    bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) override;
    PixelScale windowScale(HWND window) const override;
    void destroyWindow(HWND window) override;
    void showWindow(HWND window, int showCommand) override;
    void setIcon(HWND window, const unsigned char* png, size_t size) override;
    void processEvents() override;
    void readPendingInput() override;
    bool keepsWindowPixels() const override { return true; }
    PixelSurface windowSurface(HWND window) override;
    PixelSurface beginUpdate(HWND window, const std::vector<RECT>& areas) override;
    void endUpdate(HWND window) override;
    void present(HWND window, const RECT& area, const std::vector<RECT>& changed) override;
    void flushPresented() override;
    void menuChanged(HWND window, HMENU menu) override;
    void setCursor(CursorShape shape) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;
    bool runDialog(HWND dialog, HWND owner, const DialogTemplate& dialogTemplate) override;
    void redrawControl(HWND control) override;
    void accessibleChanged(HWND window, AccessibleChange change, LONG child) override;

    // The Qt window of one of our windows, or null.
    QtMainWindow* windowFor(HWND window) const;
    // Whether the window system shows the window now (it has been mapped and exposed).
    bool isExposed(HWND window) const;
    // For the benchmarks: sizes the whole window (menu bar and client area) to width x height
    // (false if the screen is smaller), and waits until the window system has drawn all
    // that was sent to it.
    bool resizeWindow(HWND window, int width, int height);
    void waitUntilDrawn(HWND window);

    // Whether dialog boxes draw their caption themselves (QtDialogCaption): on Wayland.
    bool boxesDrawTheirCaption;
    // Called once Qt has finished a paint of a shown window and handed it to the window
    // system (after processEvents, after a present): the start-up measurement's exit.
    std::function<void()> afterShownPaint;

private:
    bool anyWindowVisible() const;
    void noteShownPaint();
    static void giveBackKeyboard(QtMainWindow* owner);

    std::unordered_map<HWND, std::unique_ptr<QtMainWindow>> windows;
    std::unique_ptr<QtInputGate> inputGate;
    bool readingInput = false;
    bool waitCursor = false;
    QtModalDialog* openBox = nullptr;   // the box runDialog runs now, if any
};

}  // namespace platform::qt
