// A fixed number of physics steps, for instruction counts under callgrind:
//   valgrind --tool=callgrind ./physics_steps 1200 level1 ours   (and 200; the difference / 1000 is one step)
// The course is demo (the default) or level1; ours steps our PhysicsWorld (the default), raw the same
// world copied into a bare Bullet program. It prints where the car ends up, which the two should share.
#include "CourseDrive.h"
#include "RawCourseDrive.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

int main(int argc, char** argv) {
    try {
        const int steps = argc > 1 ? std::atoi(argv[1]) : 1000;
        const bench::Course course = bench::CourseNamed(argc > 2 ? argv[2] : "demo");
        const std::string_view which = argc > 3 ? argv[3] : "ours";
        if (which == "ours") {
            bench::CourseDrive drive(course);
            for (int i = 0; i < steps; ++i) drive.Step();
            const glm::vec3 p = drive.car->transform().position();
            std::printf("%d steps, %zu bodies, car at (%.2f, %.2f, %.2f)\n", steps, drive.world->bodyCount(), p.x,
                        p.y, p.z);
        } else if (which == "raw") {
            bench::RawCourseDrive drive(course);
            for (int i = 1; i < steps; ++i) drive.Step();  // its first step is ours, before the copy
            const btVector3 p = drive.raw->carPosition();
            std::printf("%d steps, %d bodies, car at (%.2f, %.2f, %.2f)\n", steps, drive.raw->objectCount(),
                        p.x(), p.y(), p.z());
        } else {
            std::fprintf(stderr, "physics_steps: '%.*s' is neither ours nor raw\n", static_cast<int>(which.size()),
                         which.data());
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "physics_steps: %s\n", e.what());
        return 1;
    }
    return 0;
}
