// The close check of a long task on the window thread: ours, not a Win32 call. It uses the
// Win32 types, so it comes after them: platform/win_user.h and the Windows door include it so.
#pragma once

// Reads the window system's pending input into the queue without running anything (no menu,
// no resize, no other request is handled meanwhile), and tells whether a request to close
// window waits among its messages (WM_CLOSE, WM_SYSCOMMAND SC_CLOSE, Alt+F4, or WM_COMMAND
// exitCommand), taking nothing out of the queue. A long task on the window thread asks
// between its steps and cuts itself short, so that the window answers its close box, Alt+F4,
// a signal or Exit from another program at any moment.
bool closeRequestWaiting(HWND window, UINT exitCommand);
