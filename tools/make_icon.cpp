// make_icon.cpp -- kubra-make-icon: draws the icon's field with the game's sprites and writes
// share/icon_field.cpp to standard output
//
//   build/default/tools/kubra-make-icon > share/icon_field.cpp
#include <iostream>

#include "icon_drawing.h"

int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "usage: kubra-make-icon > share/icon_field.cpp\n";
        return 2;
    }
    std::cout << kubra::icon::field_source(kubra::icon::draw_field());
    return 0;
}
