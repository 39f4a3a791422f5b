// Modal dialogs from the resources' templates: the dialog and control handles, the run by
// the window host, EndDialog and the result.
#include "platform/host.h"
#include "platform/resources/resource_names.h"
#include "platform/testing.h"
#include "platform/user/dialog_model.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

using platform::WindowKind;
using platform::WindowRecord;

namespace {

WindowRecord* findDialog(HWND dialog) {
    WindowRecord* record = platform::findWindow(dialog);
    // The kind is checked too, so the handle of a control or a top-level window is refused like an
    // unknown one.
    return record != nullptr && record->kind == WindowKind::Dialog ? record : nullptr;
}

WindowRecord* findControl(HWND control) {
    WindowRecord* record = platform::findWindow(control);
    return record != nullptr && record->kind == WindowKind::Control ? record : nullptr;
}

// Stores a record for the dialog, then one for each control in template order. The template is
// kept by pointer, so it must stay in place while the box is open.
HWND makeDialog(const platform::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam) {
    auto record = std::make_unique<WindowRecord>();
    record->kind = WindowKind::Dialog;
    record->title = dialogTemplate.title != nullptr ? dialogTemplate.title : "";
    record->style = dialogTemplate.style;
    record->dialogProcedure = procedure;
    record->initParam = initParam;
    record->dialogTemplate = &dialogTemplate;
    record->owner = owner;
    HWND dialog = platform::addWindow(std::move(record));
    std::vector<HWND> controls;
    for (size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        auto control = std::make_unique<WindowRecord>();
        control->kind = WindowKind::Control;
        control->parent = dialog;
        control->controlId = dialogTemplate.controls[i].id;
        // The control's place in the template, which dialogControlOf later uses to find its entry:
        // the third control gets 2.
        control->controlIndex = static_cast<int>(i);
        control->style = dialogTemplate.controls[i].style;
        controls.push_back(platform::addWindow(std::move(control)));
    }
    // The dialog's record was moved into the store above, so it is reached through its handle from
    // here on.
    findDialog(dialog)->controls = controls;
    return dialog;
}

void removeDialog(HWND dialog) {
    if (WindowRecord* record = findDialog(dialog)) {
        // The controls go first, because the list of their handles lives in the dialog's record.
        for (HWND control : record->controls) platform::removeWindow(control);
    }
    platform::removeWindow(dialog);
}

// Goes by template order. With no WS_TABSTOP control the result is null, and WM_INITDIALOG then
// carries 0 as wParam.
HWND firstTabStop(const WindowRecord& dialog) {
    for (HWND control : dialog.controls) {
        WindowRecord* record = findControl(control);
        if (record != nullptr && (record->style & WS_TABSTOP) != 0) return control;
    }
    return nullptr;
}

}  // namespace

// Returns EndDialog's result; -1 when there is no such template, no window host to show the
// box on, or the host could not make it.
INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    if (dialogProc == nullptr) return -1;
    const platform::DialogTemplate* dialogTemplate = platform::findDialogTemplate(platform::resourceNumber(templateName));
    platform::WindowHost* host = platform::windowHost();
    if (dialogTemplate == nullptr || host == nullptr) return -1;

    // The records must exist before the host runs the box, since sendDialogMessage and dialogEnded
    // find the dialog by its handle.
    HWND dialog = makeDialog(*dialogTemplate, owner, dialogProc, initParam);
    bool made = host->runDialog(dialog, owner, *dialogTemplate);
    // The record is looked up afresh after the run instead of trusting an earlier pointer, and the
    // result is copied out before removeDialog drops the record.
    WindowRecord* record = findDialog(dialog);
    bool ended = record != nullptr && record->ended;
    INT_PTR result = ended ? record->result : -1;
    // The procedure gets WM_DESTROY while the records still stand, so GetDlgItem works in it. An
    // EndDialog call made there no longer changes the result, which is already copied.
    if (made) dialogProc(dialog, WM_DESTROY, 0, 0);
    removeDialog(dialog);
    // Both are needed: EndDialog with 5 in a box that was made returns 5, while a run that stops
    // without EndDialog returns -1.
    return made && ended ? result : -1;
}

// Only marks the record; the box goes once the host's run has returned. A second call before then
// replaces the first result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    WindowRecord* record = findDialog(dialog);
    if (record == nullptr) return FALSE;
    record->ended = true;
    record->result = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowRecord* record = findDialog(dialog);
    if (record == nullptr) return nullptr;
    for (HWND control : record->controls) {
        WindowRecord* controlRecord = findControl(control);
        // When several controls share an id, the first in template order is returned.
        if (controlRecord != nullptr && controlRecord->controlId == id) return control;
    }
    return nullptr;
}

namespace platform {

LRESULT sendDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = findDialog(dialog);
    if (record == nullptr || record->dialogProcedure == nullptr) return 0;
    if (message == WM_INITDIALOG) {
        wParam = reinterpret_cast<WPARAM>(firstTabStop(*record));
        lParam = record->initParam;
    }
    INT_PTR handled = record->dialogProcedure(dialog, message, wParam, lParam);
    // The repeat goes one level deep, because the second call carries WM_COMMAND and cannot enter
    // this branch again. The caller then gets the answer to WM_COMMAND.
    if (message == WM_CLOSE && handled == FALSE) {
        return sendDialogMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    return handled;
}

// An unknown handle counts as ended, so that a host's loop never waits on it.
bool dialogEnded(HWND dialog) {
    WindowRecord* record = findDialog(dialog);
    return record == nullptr || record->ended;
}

const DialogTemplate* dialogTemplateOf(HWND dialog) {
    WindowRecord* record = findDialog(dialog);
    return record == nullptr ? nullptr : record->dialogTemplate;
}

HWND dialogOwner(HWND dialog) {
    WindowRecord* record = findDialog(dialog);
    return record == nullptr ? nullptr : record->owner;
}

const DialogControlTemplate* dialogControlOf(HWND control) {
    WindowRecord* record = findControl(control);
    if (record == nullptr) return nullptr;
    const DialogTemplate* dialogTemplate = dialogTemplateOf(record->parent);
    if (dialogTemplate == nullptr || record->controlIndex < 0) return nullptr;
    // Points into the template itself, not a copy. The index was set by makeDialog while walking
    // this same list, so it lies in range as long as the template is unchanged.
    return &dialogTemplate->controls[static_cast<size_t>(record->controlIndex)];
}

}  // namespace platform
