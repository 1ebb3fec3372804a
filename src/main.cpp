/*
 * Enters the program by passing the command line to runProgram.
 */
#include "app/ui/ProgramRun.h"

int main(int argc, char** argv) {
    runProgram(argc, argv);
}
