/*
 * Constructs the App from the command line, then returns 0.
 */
#include "app/ui/App.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    return 0;
}
