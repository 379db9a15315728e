/*
 * Hands the command line to program_main and returns its status.
 */
#include "foilwright/startup.hpp"

int main(int argc, char** argv) {
    return fw::program_main(argc, argv);
}
