#include "KvrTest.h"

// The main() of a test program of logic: the tests run under a QCoreApplication.
int main(int argc, char** argv) {
    return kvr::test::runRegisteredTests(argc, argv, [](int& count, char** arguments) {
        return std::make_unique<QCoreApplication>(count, arguments);
    });
}
