// The calls of platform/web/web_page.h, bound to the page's ZarneloPage (site/page.js): the
// program's pointers and strings turned into the page's values and back.
mergeInto(LibraryManager.library, {
    zarnelo_page_create_window: function (title) { ZarneloPage.createWindow(UTF8ToString(title)); },
    zarnelo_page_show_window: function (shown) { ZarneloPage.showWindow(shown !== 0); },
    zarnelo_page_destroy_window: function () { ZarneloPage.destroyWindow(); },
    zarnelo_page_client_size: function (widthAndHeight) {
        const size = ZarneloPage.clientSize();
        HEAP32[widthAndHeight >> 2] = size[0];
        HEAP32[(widthAndHeight >> 2) + 1] = size[1];
    },
    zarnelo_page_device_pixel_ratio: function () { return window.devicePixelRatio || 1; },
    zarnelo_page_size_canvas: function (deviceWidth, deviceHeight, width, height) {
        ZarneloPage.sizeCanvas(deviceWidth, deviceHeight, width, height);
    },
    zarnelo_page_set_wait_cursor: function (wait) { ZarneloPage.setWaitCursor(wait !== 0); },
    zarnelo_page_put_pixels: function (rgba, x, y, width, height) {
        ZarneloPage.putPixels(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), x, y, width, height);
    },

    zarnelo_page_set_menu: function (description) { ZarneloPage.setMenu(UTF8ToString(description)); },
    zarnelo_page_menu_open: function () { return ZarneloPage.menuOpen() ? 1 : 0; },
    zarnelo_page_accessible_changed: function (announcement) {
        ZarneloPage.accessibleChanged(announcement ? UTF8ToString(announcement) : null);
    },

    zarnelo_page_take_event: function (fields, fieldCount, text, textSize) {
        const event = ZarneloPage.takeEvent();
        if (!event) return 0;
        for (let i = 0; i < fieldCount; ++i) HEAP32[(fields >> 2) + i] = (event.fields || [])[i] | 0;
        stringToUTF8(event.key !== undefined ? event.type + ' ' + event.key : event.type, text, textSize);
        return 1;
    },
    zarnelo_page_wait_for_event: function () {
        return Asyncify.handleAsync(function () { return ZarneloPage.waitForEvent(); });
    },

    zarnelo_page_open_box: function (description) { ZarneloPage.openBox(JSON.parse(UTF8ToString(description))); },
    zarnelo_page_close_box: function () { ZarneloPage.closeBox(); },
    zarnelo_page_put_box_pixels: function (id, rgba, width, height) {
        ZarneloPage.putBoxPixels(id, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    },
    zarnelo_page_box_font_units: function (pointSize, widthAndHeight) {
        const units = ZarneloPage.boxFontUnits(pointSize);
        HEAP32[widthAndHeight >> 2] = units[0];
        HEAP32[(widthAndHeight >> 2) + 1] = units[1];
    },

    zarnelo_page_text_width: function (font, stretch, text, length) {
        return ZarneloPage.textWidth(UTF8ToString(font), stretch, String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length)));
    },
    zarnelo_page_text_mask: function (font, stretch, scale, text, length, phase, box, mask, maskSize) {
        const ink = ZarneloPage.textMask(UTF8ToString(font), stretch, scale, String.fromCharCode.apply(null, HEAPU16.subarray(text >> 1, (text >> 1) + length)),
                                         phase, HEAPU8.subarray(mask, mask + maskSize));
        for (let i = 0; i < 4; ++i) HEAP32[(box >> 2) + i] = ink[i];
        return ink[2] * ink[3];
    },
    zarnelo_page_wait_for_fonts: function () {
        return Asyncify.handleAsync(function () { return ZarneloPage.fontsLoaded(); });
    },
    zarnelo_page_fonts: function (description, size) {
        const text = ZarneloPage.fontList();
        stringToUTF8(text, description, size);
        return lengthBytesUTF8(text);
    },

    zarnelo_page_play: function (samples, frames, rate, channels, wait) {
        // The samples are copied before the window thread yields.
        const sound = ZarneloPage.sound(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels), frames, rate, channels);
        if (!wait) return ZarneloPage.startSound(sound) ? 1 : 0;
        return Asyncify.handleAsync(function () { return ZarneloPage.playSound(sound).then(function (heard) { return heard ? 1 : 0; }); });
    },

    zarnelo_page_storage_read: function (name, text, size) {
        const value = ZarneloPage.storageRead(UTF8ToString(name));
        if (value === null) return -1;
        stringToUTF8(value, text, size);
        return lengthBytesUTF8(value);
    },
    zarnelo_page_storage_write: function (name, text) {
        return ZarneloPage.storageWrite(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
    },

    zarnelo_page_languages: function (list, size) {
        const text = ZarneloPage.askedLanguage() + '\n' + ZarneloPage.browserLanguages().join(',');
        stringToUTF8(text, list, size);
        return lengthBytesUTF8(text);
    },
    zarnelo_page_set_language: function (language) { ZarneloPage.setLanguage(UTF8ToString(language)); },

    zarnelo_page_program_ended: function () { ZarneloPage.programEnded(); },
});
