#pragma once

#include <teaching/exercises.h>

#include <string>
#include <vector>

namespace teaching {

class Draw;

// Draws one program of a shape; the draws follow from the seed alone.
using Maker = std::string (*)(Draw&);

// A kind as one version of the generator makes it: the beliefs its programs
// must tell apart, and the shapes it draws them from.
struct KindShapes {
    ExerciseKind words;
    std::vector<Maker> shapes;
};

// The first version, frozen: the codes printed before shapes existed give
// their programs from it.
const std::vector<KindShapes>& firstShapes();

// The version exercises are made with now.
const std::vector<KindShapes>& currentShapes();

}  // namespace teaching
