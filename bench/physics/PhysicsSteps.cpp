// A fixed number of physics steps on the demo course, for instruction counts under callgrind:
//   valgrind --tool=callgrind ./physics_steps 1200   (and 200; the difference / 1000 is one step)
#include "CourseDrive.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 1000;
    bench::CourseDrive drive;
    for (int i = 0; i < steps; ++i) drive.Step();
    const glm::vec3 p = drive.car->transform().position();
    std::printf("%d steps, car at (%.2f, %.2f, %.2f)\n", steps, p.x, p.y, p.z);
    return 0;
}
