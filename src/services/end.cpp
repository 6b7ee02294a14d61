// end.cpp -- the end of the program
#include <cstdlib>

#include "services/services.h"

namespace kubra {

void Services::end_program() {
    begin_service();
    machine_.silence();
    machine_.exit(0);
    // The call through the interface is not known to the compiler never to return; a
    // machine whose exit came back must still not let the game go on.
    std::abort();
}

}  // namespace kubra
