// The page under the web host: the calls into the browser page (site/page.js), bound by
// web_page_imports.js. Pixels cross as RGBA bytes, texts as UTF-8 or UTF-16.
#pragma once

#include <cstdint>

extern "C" {

// The window: its title, whether it shows, the size in CSS pixels (logical pixels) that the
// page leaves the client, the page's device pixel ratio, the canvas's size in device pixels
// (and in CSS pixels on the page), and the cursor.
void zarnelo_page_create_window(const char* title);
void zarnelo_page_show_window(int shown);
void zarnelo_page_destroy_window();
void zarnelo_page_client_size(int* widthAndHeight);
double zarnelo_page_device_pixel_ratio();
void zarnelo_page_size_canvas(int deviceWidth, int deviceHeight, int width, int height);
void zarnelo_page_set_wait_cursor(int wait);
// Puts width x height RGBA pixels at x, y of the client canvas.
void zarnelo_page_put_pixels(const unsigned char* rgba, int x, int y, int width, int height);

// The menu bar, described as JSON (web_menu_bar.h); whether one of its menus is open.
void zarnelo_page_set_menu(const char* description);
int zarnelo_page_menu_open();

// What a screen reader is told about the client area has changed; the page asks for it anew
// (web_accessibility.h) once the program pauses. An announcement (else null) is read out now.
void zarnelo_page_accessible_changed(const char* announcement);

// The page's input, one event at a time (web_input.h); 0 when none waits. The event's
// numbers go to fields (fieldCount of them), its type and a key's name to text.
int zarnelo_page_take_event(int* fields, int fieldCount, char* text, int textSize);
// Returns once an event waits; the window thread yields to the browser meanwhile.
void zarnelo_page_wait_for_event();

// A modal box (a dialog or a message box), described as JSON (web_box.h); closing it.
void zarnelo_page_open_box(const char* description);
void zarnelo_page_close_box();
// The dialog base units of the boxes' font at pointSize: the average width of the
// alphabet's letters and the line height, in CSS pixels.
void zarnelo_page_box_font_units(int pointSize, int* widthAndHeight);
// Puts width x height RGBA pixels (device pixels) into the canvas of the open boxes' owner-drawn
// control id.
void zarnelo_page_put_box_pixels(int id, const unsigned char* rgba, int width, int height);

// Text: the advance width of a line in a CSS font (scaled across by stretch); and the line
// drawn scale times as large (device pixels to a logical pixel) with its baseline's left end
// phase (0 to 1) pixels right of a pixel's corner: the box of its ink, from that corner (left,
// top, width, height), goes to box and its coverage (a byte a pixel, row by row) to mask when
// it holds width x height bytes. Returns width x height.
double zarnelo_page_text_width(const char* font, double stretch, const char16_t* text, int length);
int zarnelo_page_text_mask(const char* font, double stretch, double scale, const char16_t* text, int length,
                           double phase, int* box, unsigned char* mask, int maskSize);
// The served fonts, a line each: family, scripts and metrics in font units (web_font_mapper.h).
int zarnelo_page_fonts(char* description, int size);
// Returns once the served fonts can draw; the window thread yields to the browser meanwhile.
void zarnelo_page_wait_for_fonts();

// Sound: plays 16-bit samples at rate; with wait, returns once they have been heard (and
// holds until the page may make sound at all, the learner's first click or key).
int zarnelo_page_play(const int16_t* samples, int frames, int rate, int channels, int wait);

// Settings: the page's storage, a text per name; a missing one reads as -1.
int zarnelo_page_storage_read(const char* name, char* text, int size);
int zarnelo_page_storage_write(const char* name, const char* text);

// Language: the code asked for in the address (?lang=), the browser's languages (comma
// separated), and the language the texts are in, which the page takes for its direction.
int zarnelo_page_languages(char* list, int size);
void zarnelo_page_set_language(const char* language);

// The end of the program: the page shows that the game has closed.
void zarnelo_page_program_ended();

}
