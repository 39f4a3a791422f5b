// The message queue in Win32's order: posted messages, then input (mouse and keys), each in
// the order they came; WM_PAINT only when neither waits; WM_QUIT last. And the delivery of
// messages to window and dialog procedures.
#include <deque>
#include <mutex>

#include "platform/host.h"
#include "platform/reset_hooks.h"
#include "platform/user/dialog_model.h"
#include "platform/user/key_state.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

namespace {

// A posted message; one from the window system (postInputMessage) carries the modifier
// keys held when it happened.
struct Posted {
    MSG msg;
    bool input = false;
    unsigned modifiersHeld = 0;
};

// Any thread may post (the command channel does); the window thread takes messages out.
// Never destroyed: the settings are kept from the commands still in it as the process exits.
struct Queue {
    std::mutex mutex;
    std::deque<Posted> posted;
    bool quitPending = false;
    int quitCode = 0;
};

Queue& queue() {
    static Queue* instance = new Queue;
    return *instance;
}

void resetQueue() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.clear();
    q.quitPending = false;
    q.quitCode = 0;
}

[[maybe_unused]] const bool registered = (platform::onResetForTests(&resetQueue), true);

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(platform::clock()->nowMilliseconds());
    return msg;
}

bool inRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool forWindow(HWND messageWindow, HWND filter) { return filter == nullptr || messageWindow == filter; }

// The first waiting message of the kind asked for: posted by the program (input false) or
// from the window system (input true).
bool takePosted(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove, bool input) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (it->input != input) continue;
        if (!forWindow(it->msg.hwnd, window) || !inRange(it->msg.message, filterMin, filterMax)) continue;
        *msg = it->msg;
        if (remove) {
            if (it->input) platform::setModifiersHeld(it->modifiersHeld);
            q.posted.erase(it);
        }
        return true;
    }
    return false;
}

// WM_QUIT is a thread message: only a retrieval without a window filter sees it.
bool takeQuit(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (!q.quitPending || window != nullptr || !inRange(WM_QUIT, filterMin, filterMax)) return false;
    *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quitPending = false;
    return true;
}

// WM_PAINT stays "in the queue" until the window is validated, whatever the remove flag.
bool makePaint(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!inRange(WM_PAINT, filterMin, filterMax) || !platform::anyWindowInvalid()) return false;
    for (HWND candidate : platform::windowsInCreationOrder()) {
        platform::WindowRecord* record = platform::findWindow(candidate);
        if (record == nullptr || !record->invalid || !forWindow(candidate, window)) continue;
        if (record->kind != platform::WindowKind::TopLevel) continue;
        *msg = makeMessage(candidate, WM_PAINT, 0, 0);
        return true;
    }
    return false;
}

// The character a key gives without Shift (the program ignores typed characters anyway).
char characterOfKey(WPARAM key) {
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    if (key == VK_SPACE) return ' ';
    if (key == VK_RETURN) return '\r';
    if (key == VK_ESCAPE) return 0x1b;
    return 0;
}

}  // namespace

// Never blocks: the host delivers its pending events, then one message is handed out if any:
// posted messages in order, then input in order, so that a close or a command another
// program sent never waits behind queued clicks; then WM_PAINT, then WM_QUIT, so that
// WM_QUIT is always the last message of a drain (the main loop looks only at the last one).
// With PM_QS_POSTMESSAGE only what was posted is looked at: the host is not asked for its
// events either (it may be gone, as the process ends).
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) return FALSE;
    const bool postedOnly = (removeFlags & PM_QS_POSTMESSAGE) == PM_QS_POSTMESSAGE;
    if (platform::WindowHost* host = platform::windowHost(); host && !postedOnly) host->processEvents();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (takePosted(msg, window, filterMin, filterMax, remove, false)) return TRUE;
    if (postedOnly) return FALSE;
    if (takePosted(msg, window, filterMin, filterMax, remove, true)) return TRUE;
    if (makePaint(msg, window, filterMin, filterMax)) return TRUE;
    if (takeQuit(msg, window, filterMin, filterMax, remove)) return TRUE;
    return FALSE;
}

// WM_KEYDOWN of a key that types a character posts WM_CHAR, to be taken next.
BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
    char character = characterOfKey(msg->wParam);
    if (character == 0) return FALSE;
    MSG typed = makeMessage(msg->hwnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), msg->lParam);
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.push_front(Posted{typed});
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace {

BOOL post(const Posted& posted) {
    if (posted.msg.hwnd != nullptr && !platform::windowAlive(posted.msg.hwnd)) return FALSE;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.push_back(posted);
    return TRUE;
}

}  // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return post(Posted{makeMessage(window, message, wParam, lParam)});
}

BOOL platform::postInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiersHeld) {
    return post(Posted{makeMessage(window, message, wParam, lParam), true, modifiersHeld});
}

// Calls the procedure at once, on the caller's thread.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::WindowRecord* record = platform::findWindow(window);
    if (record == nullptr) return 0;
    switch (record->kind) {
        case platform::WindowKind::TopLevel:
            return record->procedure != nullptr ? record->procedure(window, message, wParam, lParam) : 0;
        case platform::WindowKind::Dialog:
            return platform::sendDialogMessage(window, message, wParam, lParam);
        case platform::WindowKind::Control:
            return 0;
    }
    return 0;
}

bool closeRequestWaiting(HWND window, UINT exitCommand) {
    if (platform::WindowHost* host = platform::windowHost()) host->readPendingInput();
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    for (const Posted& posted : q.posted) {
        const MSG& msg = posted.msg;
        if (msg.hwnd != window) continue;
        const bool altF4 = msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (msg.lParam & KEY_ALT_DOWN) != 0;
        const bool closes = msg.message == WM_CLOSE || altF4 ||
                            (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE) ||
                            (msg.message == WM_COMMAND && LOWORD(msg.wParam) == exitCommand);
        if (closes) return true;
    }
    return false;
}

size_t platform::postedMessageCount(HWND window, UINT message) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    size_t count = 0;
    for (const Posted& posted : q.posted) {
        if (posted.msg.hwnd == window && posted.msg.message == message) ++count;
    }
    return count;
}

void PostQuitMessage(int exitCode) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.quitPending = true;
    q.quitCode = exitCode;
}
