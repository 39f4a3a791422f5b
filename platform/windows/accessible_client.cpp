// IAccessible over the window's accessible picture: the client area (CHILDID_SELF) is a list
// named as the picture names it, whose value is the text announced last; each card is a list
// item with its name, its place on the screen and the keyboard focus when it has it. The
// parent and what lies outside the client area are the standard client object's answers.
#include "platform/windows/accessible_client.h"

#include <string>

#include "platform/windows/accessible_picture.h"

namespace platform::windows {

namespace {

// The returned string is the caller's to free with SysFreeString. The text is converted in two
// passes, the first only counting UTF-16 units: a four-byte emoji counts as 2 units, "é" as 1.
BSTR bstrOf(const std::string& utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // SysAllocStringLen adds the ending zero itself, so units leaves it out. An empty text gives 0
    // units, hence an empty string rather than null, and the second pass is skipped.
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(units));
    if (text != nullptr && units > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text, units);
    }
    return text;
}

// Besides child ids this carries roles and state flags, which IAccessible also returns as VT_I4.
// VariantInit does not free an earlier value, so out must own nothing.
void setChildId(VARIANT* out, LONG id) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = id;
}

// One object stands for the list and all its cards: the VARIANT child of each call says which is
// meant. It keeps no copy of the picture, only the window handle to look it up by, so a client
// that holds the object for long still gets current answers.
class ClientAccessible final : public IAccessible {
public:
    explicit ClientAccessible(HWND window) : window(window) {
        // The result is not checked: standard starts null, and each use of it tests for null
        // first.
        CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard));
    }
    ClientAccessible(const ClientAccessible&) = delete;
    ClientAccessible& operator=(const ClientAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so the one pointer serves all
        // three.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            // The pointer handed out is a new reference, which the receiver gives back with
            // Release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because no member may be read after the delete.
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: not offered; screen readers ask through IAccessible.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (standard != nullptr) return standard->get_accParent(parent);
        *parent = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        const AccessiblePicture* picture = accessiblePictureOf(window);
        *count = picture != nullptr ? static_cast<long>(picture->children.size()) : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        *out = nullptr;
        // S_FALSE with a null object tells the client that the card exists but has no object of
        // its own, so it goes on asking this one with the card's id.
        return card(child) != nullptr ? S_FALSE : E_INVALIDARG;   // the cards are simple elements
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        if (isSelf(child)) {
            const AccessiblePicture* picture = accessiblePictureOf(window);
            if (picture == nullptr || picture->name.empty()) return S_FALSE;
            *name = bstrOf(picture->name);
            return S_OK;
        }
        const AccessibleCard* shown = card(child);
        if (shown == nullptr) return E_INVALIDARG;
        *name = bstrOf(shown->name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        *value = nullptr;
        // Only the area has a value, the announcement; a known card has none, and an unknown id is
        // an error.
        if (!isSelf(child)) return card(child) != nullptr ? S_FALSE : E_INVALIDARG;
        const AccessiblePicture* picture = accessiblePictureOf(window);
        if (picture == nullptr || picture->announcement.empty()) return S_FALSE;
        *value = bstrOf(picture->announcement);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override { return nothing(child, out); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) && card(child) == nullptr) return E_INVALIDARG;
        setChildId(role, isSelf(child) ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!isSelf(child) && card(child) == nullptr) return E_INVALIDARG;
        const AccessiblePicture* picture = accessiblePictureOf(window);
        // Without a picture the focus counts as being on the area itself, the same default a new
        // picture has.
        const LONG focus = picture != nullptr ? picture->focus : ACCESSIBLE_SELF;
        const LONG id = isSelf(child) ? ACCESSIBLE_SELF : child.lVal;
        LONG flags = STATE_SYSTEM_FOCUSABLE;
        if (id != ACCESSIBLE_SELF) flags |= STATE_SYSTEM_SELECTABLE;
        // Selection follows the picture's focus, while FOCUSED also needs the keyboard in this
        // window. With focus 3, card 3 is selected even when another window has the keyboard, and
        // the area does not claim the focus.
        if (focus == id) {
            if (GetFocus() == window) flags |= STATE_SYSTEM_FOCUSED;
            if (id != ACCESSIBLE_SELF) flags |= STATE_SYSTEM_SELECTED;
        }
        setChildId(state, flags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return nothing(child, out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override { return nothing(child, out); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
        VariantInit(focused);
        const AccessiblePicture* picture = accessiblePictureOf(window);
        // With the keyboard elsewhere the answer stays VT_EMPTY, whatever card the picture marks.
        if (GetFocus() != window) return S_FALSE;
        setChildId(focused, picture != nullptr ? picture->focus : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
        VariantInit(selected);
        const AccessiblePicture* picture = accessiblePictureOf(window);
        if (picture == nullptr || picture->focus == ACCESSIBLE_SELF) return S_FALSE;
        setChildId(selected, picture->focus);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override { return nothing(child, out); }
    // Clients cannot move the focus or selection from here; the picture's focus changes through
    // focusAccessibleChild and removeAccessibleChild.
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        RECT area{};
        if (isSelf(child)) {
            GetClientRect(window, &area);
        } else if (const AccessibleCard* shown = card(child)) {
            area = shown->area;
        } else {
            return E_INVALIDARG;
        }
        // Areas are in client coordinates and only the corner needs moving. A card from (10, 20)
        // to (110, 170), in a client area that starts at (300, 200) on the screen, gives left 310,
        // top 220, width 100, height 150.
        POINT origin{area.left, area.top};
        ClientToScreen(window, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        VariantInit(end);
        const AccessiblePicture* picture = accessiblePictureOf(window);
        const bool self = isSelf(start);
        // From the area itself, only the steps down to the first or last card are answered here;
        // its neighbours are known to the standard object.
        if (self && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
            return standard != nullptr ? standard->accNavigate(direction, start, end) : S_FALSE;
        }
        if (picture == nullptr || picture->children.empty()) return S_FALSE;
        const auto& cards = picture->children;
        if (self) {
            // The map is sorted by id, so its ends are the first and last cards in reading order.
            setChildId(end, direction == NAVDIR_FIRSTCHILD ? cards.begin()->first : cards.rbegin()->first);
            return S_OK;
        }
        auto at = cards.find(start.lVal);
        if (at == cards.end()) return E_INVALIDARG;
        // With cards 2, 5 and 9, next from 5 is 9 and next from 9 is S_FALSE with end left empty.
        // The ends are tested before a step is used, as neither end() nor anything before begin()
        // may be read.
        if (direction == NAVDIR_NEXT) {
            if (++at == cards.end()) return S_FALSE;
        } else if (direction == NAVDIR_PREVIOUS) {
            if (at == cards.begin()) return S_FALSE;
            --at;
        } else {
            return S_FALSE;
        }
        setChildId(end, at->first);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        VariantInit(found);
        POINT point{x, y};
        ScreenToClient(window, &point);
        RECT client;
        GetClientRect(window, &client);
        if (!PtInRect(&client, point)) return S_FALSE;
        if (const AccessiblePicture* picture = accessiblePictureOf(window)) {
            // Ids are tried in rising order, so where areas overlap the lowest id wins. PtInRect
            // leaves out the right and bottom edges, so cards that touch do not share a point.
            for (const auto& [id, shown] : picture->children) {
                if (PtInRect(&shown.area, point)) {
                    setChildId(found, id);
                    return S_OK;
                }
            }
        }
        // Inside the client area but on no card, the list itself is hit.
        setChildId(found, CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that the object can only be deleted by Release.
    ~ClientAccessible() {
        if (standard != nullptr) standard->Release();
    }

    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    // The pointer leads into the window's picture and holds only until that changes, so use it
    // within the call. Null means a child that is not a VT_I4, a window without a picture or an
    // unknown id.
    const AccessibleCard* card(const VARIANT& child) const {
        if (child.vt != VT_I4) return nullptr;
        const AccessiblePicture* picture = accessiblePictureOf(window);
        if (picture == nullptr) return nullptr;
        auto found = picture->children.find(child.lVal);
        return found != picture->children.end() ? &found->second : nullptr;
    }

    // The shared answer for texts that neither the list nor its cards have: S_FALSE for a known
    // child, E_INVALIDARG for another.
    HRESULT nothing(const VARIANT& child, BSTR* out) const {
        *out = nullptr;
        return isSelf(child) || card(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }

    // A client may hold the object after the window is destroyed. The picture is erased at
    // WM_NCDESTROY, so each lookup has to allow for null.
    HWND window;
    IAccessible* standard = nullptr;   // the standard client object: parent and neighbours
    // Starts at 1 for the caller of makeClientAccessible, who must release it.
    ULONG references = 1;
};

}  // namespace

IAccessible* makeClientAccessible(HWND window) { return new ClientAccessible(window); }

}  // namespace platform::windows
