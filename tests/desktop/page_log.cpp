// page_log.cpp -- the pages a game presented, from kubra-picture-log's log and from a headless
// trace
#include "page_log.h"

#include <sstream>

#include "support/files.h"

namespace kubra::test {

// Words are read one by one, whatever the line breaks: "page" takes the next two, "window" the
// next one, and an unknown word is skipped. An entry cut short at the end of the log is dropped.
Pictures read_picture_log(const std::string& path) {
    Pictures pictures;
    std::istringstream log(file_text(path));
    std::string kind;
    while (log >> kind) {
        std::string time;
        std::string digest;
        if (kind == "page" && log >> time >> digest) {
            pictures.pages.push_back(time + " " + digest);
        } else if (kind == "window" && log >> digest) {
            pictures.window.push_back(digest);
        }
    }
    return pictures;
}

std::vector<std::string> trace_pages(const std::string& path) {
    std::vector<std::string> pages;
    for (const std::string& line : lines_of(file_text(path))) {
        if (line.find("\"ev\":\"present\"") == std::string::npos) {
            continue;
        }
        // The 4 and 10 are the lengths of the markers, so both positions start at the values:
        // "t":0.5, gives 0.5, read up to the comma that must follow it.
        const auto time = line.find("\"t\":") + 4;
        const auto digest = line.find("\"digest\":\"") + 10;
        pages.push_back(line.substr(time, line.find(',', time) - time) + " " +
                        line.substr(digest, 16));
    }
    return pages;
}

}  // namespace kubra::test
