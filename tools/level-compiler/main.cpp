/*
 * Compiles a layout and its record into a placement list and writes it as text. The output is
 * written only after compiling succeeds; a thrown error returns 1, a wrong argument count 2.
 */
#include "compiler/LevelCompiler.h"
#include "platform/storage/Files.h"

#include <iostream>

int main(int argumentCount, char** arguments) {
    if (argumentCount != 4) {
        std::cerr << "Usage: compile-level LAYOUT.svg RECORD.json OUTPUT.json\n";
        return 2;
    }
    try {
        using levels::SourceFile;
        const auto placements =
            levels::compileLevel(SourceFile::read(arguments[1]), SourceFile::read(arguments[2]));
        platform::writeFile(arguments[3], levels::placementListText(placements));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
