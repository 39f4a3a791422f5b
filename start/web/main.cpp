// The program's entry in the browser: the language, the resources and the stored settings,
// the web host behind the four seams, then WinMain; and the calls the page makes into the
// program (a command, the page being hidden).
#include <emscripten.h>

#include "platform/host.h"
#include "platform/resources/resources.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_language.h"
#include "platform/web/web_page.h"
#include "platform/web/web_settings.h"
#include "platform/web/web_sound_output.h"
#include "platform/web/web_text_engine.h"
#include "platform/web/web_window_host.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "start/web/page_command.h"

namespace {

constexpr char CATALOGUE_FOLDER[] = "/locale";   // where the site's data puts the catalogues

}  // namespace

extern "C" {

// zarnelo.command(id): a CommandAnswer.
EMSCRIPTEN_KEEPALIVE int zarnelo_web_command(int id) { return start::web::sendCommand(id); }

// The page is being hidden or left (pagehide, visibilitychange): the settings are saved as
// at the desktop session's end, and kept in the page's storage.
EMSCRIPTEN_KEEPALIVE void zarnelo_web_page_hidden() {
    if (HWND window = platform::mainWindow()) SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    platform::web::keepSettingsInPage();
}

}

int main() {
    platform::web::startLanguage(CATALOGUE_FOLDER);   // before the resources: their texts are translated then
    platform::installResources(&programResources());
    platform::web::restoreSettingsFromPage();

    // The hosts live as long as the page: the main loop pauses in them and comes back.
    static platform::web::WebClock clock;
    static platform::web::WebTextEngine textEngine;
    static platform::web::WebWindowHost windowHost;
    static platform::web::WebSoundOutput soundOutput;
    platform::setClock(&clock);
    platform::setTextEngine(&textEngine);
    platform::setWindowHost(&windowHost);
    platform::setSoundOutput(&soundOutput);

    char noArguments[] = "";
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOWDEFAULT);

    platform::web::keepSettingsInPage();
    zarnelo_page_program_ended();
    return exitCode;
}
