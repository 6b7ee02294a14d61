// page_log.h -- the pages a game presented, from kubra-picture-log's log and from a headless trace
#pragma once

#include <string>
#include <vector>

namespace kubra::test {

// The pages a run presented, as "TIME DIGEST", and the pictures its window showed.
struct Pictures {
    std::vector<std::string> pages;
    std::vector<std::string> window;
};

// KUBRA_PICTURE_LOG's file, as kubra-picture-log wrote it.
Pictures read_picture_log(const std::string& path);

// The pages of a headless trace, as "TIME DIGEST".
std::vector<std::string> trace_pages(const std::string& path);

}  // namespace kubra::test
