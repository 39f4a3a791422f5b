// A window host for tests: records what the platform layer asks of the window system and scripts modal dialogs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/resources/resources.h"

class TestWindowHost : public platform::WindowHost {
public:
    struct CreatedWindow {
        HWND window;
        std::string title;
        int clientWidth;
        int clientHeight;
        HMENU menu;
    };
    struct Presentation {
        HWND window;
        RECT area;                  // what the drawing call wrote
        std::vector<RECT> changed;  // what differs from before: what a real host sends to the screen
    };
    struct ShownMessageBox {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };
    // A change of what a screen reader is told (platform/win_accessibility.h).
    struct AccessibleEvent {
        HWND window;
        platform::AccessibleChange change;
        LONG child;
        std::string text;   // what the change told: the child's or the area's new name, or the text announced
    };
    struct ShownDialog {
        HWND dialog;
        HWND owner;
        std::string title;
    };
    // Drives one modal dialog: receives the dialog and its template, sends messages through
    // platform::sendDialogMessage, and returns false to say the box could not be made.
    using DialogScript = std::function<bool(HWND dialog, const platform::DialogTemplate& dialogTemplate)>;

    TestWindowHost();

    bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) override;
    platform::PixelScale windowScale(HWND) const override { return scale; }
    void destroyWindow(HWND window) override;
    void showWindow(HWND window, int showCommand) override;
    void setIcon(HWND window, const unsigned char* png, size_t size) override;
    void processEvents() override;
    void readPendingInput() override;
    void present(HWND window, const RECT& area, const std::vector<RECT>& changed) override;
    void menuChanged(HWND window, HMENU menu) override;
    void setCursor(platform::CursorShape shape) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;
    bool runDialog(HWND dialog, HWND owner, const platform::DialogTemplate& dialogTemplate) override;
    void redrawControl(HWND control) override { redrawnControls.push_back(control); }
    void accessibleChanged(HWND window, platform::AccessibleChange change, LONG child) override;

    // The default script: WM_INITDIALOG, then WM_COMMAND IDOK.
    static bool pressOk(HWND dialog, const platform::DialogTemplate& dialogTemplate);
    // A script that sends WM_INITDIALOG, then WM_COMMAND with the given button id.
    static DialogScript pressButton(int id);

    DialogScript dialogScript;                  // what runDialog does; pressOk by default
    std::function<void()> onProcessEvents;      // called by processEvents (e.g. to post input); may be empty
    std::function<void()> onReadPendingInput;   // called by readPendingInput (input that arrives meanwhile); may be empty
    int messageBoxAnswer = IDOK;                // what messageBox returns
    bool failCreateWindow = false;              // createWindow returns false
    platform::PixelScale scale;                 // the scale of the windows it makes; a change is the test's to tell

    std::vector<CreatedWindow> createdWindows;
    std::vector<HWND> destroyedWindows;
    std::vector<std::pair<HWND, int>> shownWindows;   // (window, show command)
    std::vector<std::pair<HWND, size_t>> icons;       // (window, PNG byte count)
    std::vector<Presentation> presentations;
    std::vector<ShownMessageBox> messageBoxes;
    std::vector<ShownDialog> dialogs;
    std::vector<HWND> redrawnControls;
    std::vector<AccessibleEvent> accessibleEvents;
    int processEventsCount = 0;
    int readPendingInputCount = 0;
    int menuChangedCount = 0;
    HMENU lastChangedMenu = nullptr;
    platform::CursorShape cursor = platform::CursorShape::Arrow;
    std::vector<platform::CursorShape> cursorChanges;
};
