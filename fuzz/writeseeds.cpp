// Writes the nine listings' pseudocode, from the lessons' catalogue, into a
// directory as seeds for the fuzzer. Usage: writeseeds DIRECTORY
#include <lessons/listing.h>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: writeseeds DIRECTORY\n";
        return 2;
    }
    for (int k = 1; k <= kAlgorithmCount; ++k) {
        std::ofstream out(std::string(argv[1]) + "/listing" + std::to_string(k) + ".txt",
                          std::ios::binary);
        for (const std::string_view line : listing(k).codeLines()) out << line << '\n';
        if (!out) {
            std::cerr << "writeseeds: cannot write into " << argv[1] << '\n';
            return 1;
        }
    }
    return 0;
}
