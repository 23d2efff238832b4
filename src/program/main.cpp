#include "platform/system/MainLoop.h"
#include "tolva/data/Content.h"

int main() {
    return platform::runApplication({.name = "tolva",
                                     .title = "Tolva",
                                     .start = tolva::Content::start,
                                     .stop = tolva::Content::stop,
                                     .save = tolva::Content::save});
}
