// The recording window host of the tests and its dialog scripts.
#include "tests/support/test_window_host.h"

#include "platform/testing.h"
#include "platform/win_user.h"

// Stands in for the desktop by noting each request in a list or counter and answering at once from
// values the test has set. Events, pending input and dialogs can also run a test's callback, which
// is how a test acts in the middle of a call. Dialogs are answered by a script, at first the one
// that presses OK.
TestWindowHost::TestWindowHost() : dialogScript(&TestWindowHost::pressOk) {}

// A refused window is not listed among those created.
bool TestWindowHost::createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) {
    if (failCreateWindow) return false;
    createdWindows.push_back({window, title != nullptr ? title : "", clientWidth, clientHeight, menu});
    return true;
}

void TestWindowHost::destroyWindow(HWND window) { destroyedWindows.push_back(window); }

void TestWindowHost::showWindow(HWND window, int showCommand) { shownWindows.emplace_back(window, showCommand); }

void TestWindowHost::setIcon(HWND window, const unsigned char*, size_t size) { icons.emplace_back(window, size); }

void TestWindowHost::processEvents() {
    // Counted before the callback runs, so the callback sees a number that includes the current
    // pass.
    ++processEventsCount;
    if (onProcessEvents) onProcessEvents();
}

void TestWindowHost::readPendingInput() {
    ++readPendingInputCount;
    if (onReadPendingInput) onReadPendingInput();
}

void TestWindowHost::present(HWND window, const RECT& area, const std::vector<RECT>& changed) {
    presentations.push_back({window, area, changed});
}

void TestWindowHost::menuChanged(HWND, HMENU menu) {
    ++menuChangedCount;
    lastChangedMenu = menu;
}

void TestWindowHost::setCursor(platform::CursorShape shape) {
    cursor = shape;
    cursorChanges.push_back(shape);
}

int TestWindowHost::messageBox(HWND owner, const char* text, const char* caption, UINT type) {
    messageBoxes.push_back({owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type});
    return messageBoxAnswer;
}

// The dialog is listed before its script runs, so a script can already find it there. With an
// empty script the result is false.
bool TestWindowHost::runDialog(HWND dialog, HWND owner, const platform::DialogTemplate& dialogTemplate) {
    dialogs.push_back({dialog, owner, dialogTemplate.title != nullptr ? dialogTemplate.title : ""});
    return dialogScript ? dialogScript(dialog, dialogTemplate) : false;
}

// Copies the text as it stands at the moment of the event, since the picture may change later.
// Changes other than the four tested here are recorded with an empty text.
void TestWindowHost::accessibleChanged(HWND window, platform::AccessibleChange change, LONG child) {
    using platform::AccessibleChange;
    const platform::AccessiblePicture& picture = *platform::accessiblePicture(window);
    std::string text;
    if (change == AccessibleChange::SelfNamed) text = picture.name;
    if (change == AccessibleChange::TextAnnounced) text = picture.announcement;
    if (change == AccessibleChange::ChildAdded || change == AccessibleChange::ChildChanged) {
        // at throws for a child that is not there, so a wrong number stops the test instead of
        // recording an empty name.
        text = picture.children.at(child).name;
    }
    accessibleEvents.push_back({window, change, child, text});
}

bool TestWindowHost::pressOk(HWND dialog, const platform::DialogTemplate& dialogTemplate) {
    return pressButton(IDOK)(dialog, dialogTemplate);
}

// The script keeps its own copy of id, because it runs after this call has returned.
TestWindowHost::DialogScript TestWindowHost::pressButton(int id) {
    return [id](HWND dialog, const platform::DialogTemplate&) {
        platform::sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
        // The dialog may end itself while handling WM_INITDIALOG, and then no button press is
        // sent.
        if (!platform::dialogEnded(dialog)) {
            // This has the form of a real click: the id in the low word, 0 (BN_CLICKED) in the
            // high word, and the button's handle as LPARAM.
            platform::sendDialogMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
                                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        }
        return true;
    };
}
