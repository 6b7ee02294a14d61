// page_state.h -- the page's one display and machine, which the page's calls reach
#pragma once

#include "platform/web/display.h"
#include "platform/web/web_machine.h"

namespace kubra::web {

Display& page_display();
WebMachine& page_machine();

}  // namespace kubra::web
